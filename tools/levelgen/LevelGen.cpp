#include "tools/levelgen/LevelGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <unordered_set>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/loop/Random.h"
#include "tools/levelgen/BoardMaker.h"

namespace levelgen {

namespace {

uint32_t LevelSeed(uint32_t seed, LevelSet set, int level, uint32_t salt) {
    return Mix(Mix(Mix(seed) ^ (set == LevelSet::Pf ? 0x5046u : 0x5053u)) ^ uint32_t(level) * 2654435761u ^ salt);
}

std::vector<std::string> PickAnswers(const Theme& theme, const LevelShape& shape, engine::Random& rng) {
    std::vector<const std::string*> pool;
    for (const auto& w : theme.words)
        if (int(w.size()) >= shape.minLen && int(w.size()) <= shape.maxLen) pool.push_back(&w);
    if (int(pool.size()) < shape.answerCount) return {};
    for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[size_t(rng.Range(0, int(i)))]);
    std::vector<std::string> chosen;
    std::vector<bool> used(pool.size(), false);
    for (int k = 0; k < shape.answerCount; ++k) {
        // A length around the curve's mean, then the first unused fitting word nearest to it.
        const double spreadDraw =
            (BoardMaker::Chance(rng) + BoardMaker::Chance(rng) + BoardMaker::Chance(rng) - 1.5) * 2.0;
        const int want = std::clamp(int(std::lround(shape.meanLen + spreadDraw)), shape.minLen, shape.maxLen);
        int best = -1, bestGap = 99;
        for (size_t i = 0; i < pool.size(); ++i) {
            if (used[i]) continue;
            const int gap = std::abs(int(pool[i]->size()) - want);
            if (gap >= bestGap) continue;
            bool related = false;
            for (const auto& c : chosen) related = related || WordRules::ReadInside(c, *pool[i]);
            if (related) continue;
            best = int(i);
            bestGap = gap;
            if (gap == 0) break;
        }
        if (best < 0) return {};
        used[size_t(best)] = true;
        chosen.push_back(*pool[size_t(best)]);
    }
    return chosen;
}

}  // namespace

std::optional<LevelGenerator> LevelGenerator::Load(const std::string& levelsDir, std::string* error) {
    auto rules = WordRules::Load(levelsDir, error);
    if (!rules) return std::nullopt;
    auto text = engine::Files::ReadAll(levelsDir + "/levelgen.json");
    auto settings = text ? engine::JsonUtil::ParseBounded(*text) : std::nullopt;
    if (!settings || !settings->is_object() || !settings->contains("seed") ||
        !(*settings)["seed"].is_number_unsigned()) {
        if (error) *error = "levelgen.json needs an unsigned \"seed\"";
        return std::nullopt;
    }
    return LevelGenerator(std::move(*rules), (*settings)["seed"].get<uint32_t>());
}

const Theme& LevelGenerator::ThemeFor(LevelSet set, int level, int offset) const {
    // Each round of levels visits every theme once, in an order of its own.
    const auto& themes = _rules.Themes();
    const int count = static_cast<int>(themes.size());
    const int round = (level - 1) / count;
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[size_t(i)] = i;
    engine::Random rng(LevelSeed(_seed, set, round, 0x7E3Eu));
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(rng.Range(0, int(i)))]);
    return themes[size_t(order[size_t(((level - 1) % count + offset) % count)])];
}

std::optional<game::SinglePlayConfig> LevelGenerator::Generate(LevelSet set, int level) const {
    const LevelShape shape = Shape(set, level);
    engine::Random rng(LevelSeed(_seed, set, level, 0));
    const BoardMaker maker(_rules);
    const BoardRequest request{shape.row,           shape.col,        shape.diagonalShare,
                               shape.backwardShare, shape.decoyShare, shape.straightForwardOnly};
    const int themeCount = static_cast<int>(_rules.Themes().size());
    for (int offset = 0; offset < themeCount; ++offset) {
        const Theme& theme = ThemeFor(set, level, offset);
        for (int attempt = 0; attempt < 60; ++attempt) {
            std::vector<std::string> answers = PickAnswers(theme, shape, rng);
            if (answers.empty()) break;  // the theme cannot fill this level: the next one can
            auto made = maker.Make(answers, request, rng);
            if (!made) continue;

            game::SinglePlayConfig c;
            c.id = set == LevelSet::Pf ? std::to_string(level) : fmt::format("ps{}", level);
            c.row = shape.row;
            c.col = shape.col;
            c.difficult = shape.difficult;
            c.letters = made->letters;
            c.title = theme.title;
            c.answers = answers;
            c.extras = _rules.ExtrasOn(BoardLines(c.letters, c.row, c.col), answers);
            // Coin words are the longer answers: more coins, and never a two-box word.
            std::vector<std::string> bonusPool;
            for (const auto& w : answers)
                if (w.size() >= 4) bonusPool.push_back(w);
            for (int b = 0; b < shape.bonusCount && !bonusPool.empty(); ++b) {
                const size_t i = size_t(rng.Range(0, int(bonusPool.size())));
                c.bonus.push_back(bonusPool[i]);
                bonusPool.erase(bonusPool.begin() + std::ptrdiff_t(i));
            }
            return c;
        }
    }
    return std::nullopt;
}

std::vector<std::optional<game::SinglePlayConfig>> LevelGenerator::GenerateSome(LevelSet set,
                                                                                const std::vector<int>& levels,
                                                                                int threads) const {
    int last = 0;
    for (int l : levels) last = std::max(last, l);
    std::vector<std::optional<game::SinglePlayConfig>> slots(static_cast<size_t>(last));
    threads = std::clamp(threads, 1, 16);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (size_t k = size_t(t); k < levels.size(); k += size_t(threads))
                slots[size_t(levels[k] - 1)] = Generate(set, levels[k]);
        });
    }
    for (auto& w : workers) w.join();
    return slots;
}

std::vector<game::SinglePlayConfig> LevelGenerator::GenerateSet(LevelSet set, int count, int threads) const {
    std::vector<int> levels;
    for (int i = 1; i <= count; ++i) levels.push_back(i);
    auto slots = GenerateSome(set, levels, threads);
    std::vector<game::SinglePlayConfig> out;
    out.reserve(slots.size());
    for (auto& s : slots) {
        if (!s) return {};
        out.push_back(std::move(*s));
    }
    return out;
}

}  // namespace levelgen
