#include "tools/levelgen/LevelGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/loop/Random.h"
#include "tools/levelgen/BoardMaker.h"

namespace levelgen {

namespace {

// Tries at laying one level's planned answers; a board that cannot be made in this many fails the build.
constexpr int MakeAttempts = 400;
// The first levels, which the guide and the players' scripts know by heart, are laid while they are planned,
// as they always were: a pick whose board cannot be made draws new answers.
constexpr int LaidInPlan = 20;
// Picks from one theme before the plan turns to the next one for answers the last levels have not had.
constexpr int PickAttempts = 10;

uint32_t LevelSeed(uint32_t seed, LevelSet set, int level, uint32_t salt) {
    return Mix(Mix(Mix(seed) ^ (set == LevelSet::Pf ? 0x5046u : 0x5053u)) ^ uint32_t(level) * 2654435761u ^ salt);
}

// The answers of a level in one text, whatever their order.
std::string SetKey(std::vector<std::string> answers) {
    std::sort(answers.begin(), answers.end());
    std::string key;
    for (const auto& a : answers) key += a + ' ';
    return key;
}

// Two answers that read inside each other would read twice; two forms of one word (SKY, SKIES) ask for the
// same find twice.
bool Related(const Theme& theme, size_t a, size_t b) {
    if (WordRules::ReadInside(theme.words[a], theme.words[b])) return true;
    const auto &ra = theme.roots[a], &rb = theme.roots[b];
    for (const auto& x : ra)
        if (std::binary_search(rb.begin(), rb.end(), x)) return true;
    return false;
}

std::vector<std::string> PickAnswers(const Theme& theme, const LevelShape& shape, engine::Random& rng) {
    std::vector<size_t> pool;
    for (size_t i = 0; i < theme.words.size(); ++i) {
        const int n = int(theme.words[i].size());
        if (n >= shape.minLen && n <= shape.maxLen) pool.push_back(i);
    }
    if (int(pool.size()) < shape.answerCount) return {};
    for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[size_t(rng.Range(0, int(i)))]);
    std::vector<std::string> chosen;
    std::vector<size_t> chosenIndex;
    std::vector<bool> used(pool.size(), false);
    for (int k = 0; k < shape.answerCount; ++k) {
        // A length around the curve's mean, then the first unused fitting word nearest to it.
        const double spreadDraw =
            (BoardMaker::Chance(rng) + BoardMaker::Chance(rng) + BoardMaker::Chance(rng) - 1.5) * 2.0;
        const int want = std::clamp(int(std::lround(shape.meanLen + spreadDraw)), shape.minLen, shape.maxLen);
        int best = -1, bestGap = 99;
        for (size_t i = 0; i < pool.size(); ++i) {
            if (used[i] || theme.inTitle[pool[i]]) continue;  // the title already says it
            const int gap = std::abs(int(theme.words[pool[i]].size()) - want);
            if (gap >= bestGap) continue;
            bool related = false;
            for (size_t c : chosenIndex) related = related || Related(theme, c, pool[i]);
            if (related) continue;
            best = int(i);
            bestGap = gap;
            if (gap == 0) break;
        }
        if (best < 0) return {};
        used[size_t(best)] = true;
        chosenIndex.push_back(pool[size_t(best)]);
        chosen.push_back(theme.words[pool[size_t(best)]]);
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

LevelGenerator::LevelGenerator(WordRules rules, uint32_t seed) : _rules(std::move(rules)), _seed(seed) {}

// Moving a generator moves its rules: the themes its plans point into move with them, so the plans are made
// again by the new owner.
LevelGenerator::LevelGenerator(LevelGenerator&& other) noexcept : _rules(std::move(other._rules)), _seed(other._seed) {}

const std::vector<PlannedLevel>& LevelGenerator::Plan(LevelSet set) const {
    const size_t i = set == LevelSet::Pf ? 0 : 1;
    std::call_once(_plans->once[i], [&] { _plans->levels[i] = MakePlan(set); });
    return _plans->levels[i];
}

std::optional<MadeBoard> LevelGenerator::MakeBoard(const std::vector<std::string>& answers, const LevelShape& shape,
                                                   engine::Random& rng) const {
    const BoardMaker maker(_rules);
    const BoardRequest request{shape.row,           shape.col,        shape.diagonalShare,
                               shape.backwardShare, shape.decoyShare, shape.straightForwardOnly};
    return maker.Make(answers, request, rng);
}

std::vector<PlannedLevel> LevelGenerator::MakePlan(LevelSet set) const {
    std::vector<PlannedLevel> plan;
    plan.reserve(size_t(LadderLevelCount));
    // Which levels of the window used a word: the answers a new pick shares with each of them.
    std::unordered_map<std::string, std::vector<int>> usedBy;
    // Every answer set of the set so far: none comes back, however far apart.
    std::unordered_set<std::string> usedSets;
    const int themeCount = static_cast<int>(_rules.Themes().size());
    for (int level = 1; level <= LadderLevelCount; ++level) {
        const LevelShape shape = Shape(set, level);
        engine::Random rng(LevelSeed(_seed, set, level, 0));
        const std::string* lastTitle = level > 1 ? &plan.back().theme->title : nullptr;
        auto clashes = [&](const std::vector<std::string>& answers) {
            if (usedSets.contains(SetKey(answers))) return true;
            std::unordered_map<int, int> shared;
            for (const auto& a : answers) {
                auto it = usedBy.find(a);
                if (it == usedBy.end()) continue;
                for (int other : it->second)
                    if (level - other < RepeatWindow && ++shared[other] > MostSharedAnswers) return true;
            }
            return false;
        };
        bool planned = false;
        for (int offset = 0; offset < themeCount && !planned; ++offset) {
            const Theme& theme = ThemeFor(set, level, offset);
            if (lastTitle && theme.title == *lastTitle) continue;
            for (int attempt = 0; attempt < PickAttempts; ++attempt) {
                std::vector<std::string> answers = PickAnswers(theme, shape, rng);
                if (answers.empty()) break;  // the theme cannot fill this level: the next one can
                if (clashes(answers)) continue;
                if (level <= LaidInPlan) {
                    // Laid at once, as the first levels always were: a pick that does not fit draws again.
                    engine::Random trial = rng;
                    if (!MakeBoard(answers, shape, trial)) {
                        rng = trial;
                        continue;
                    }
                }
                usedSets.insert(SetKey(answers));
                for (const auto& a : answers) {
                    auto& levels = usedBy[a];
                    std::erase_if(levels, [&](int other) { return level - other >= RepeatWindow; });
                    levels.push_back(level);
                }
                plan.push_back({&theme, std::move(answers), rng});
                planned = true;
                break;
            }
        }
        if (!planned) return {};
    }
    return plan;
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
    const auto& plan = Plan(set);
    if (level < 1 || level > int(plan.size())) return std::nullopt;
    const PlannedLevel& planned = plan[size_t(level - 1)];
    const LevelShape shape = Shape(set, level);
    engine::Random rng = planned.rng;
    const BoardMaker maker(_rules);
    const BoardRequest request{shape.row,           shape.col,        shape.diagonalShare,
                               shape.backwardShare, shape.decoyShare, shape.straightForwardOnly};
    const auto& answers = planned.answers;
    for (int attempt = 0; attempt < MakeAttempts; ++attempt) {
        auto made = maker.Make(answers, request, rng);
        if (!made) continue;

        game::SinglePlayConfig c;
        c.id = set == LevelSet::Pf ? std::to_string(level) : fmt::format("ps{}", level);
        c.row = shape.row;
        c.col = shape.col;
        c.difficult = shape.difficult;
        c.letters = made->letters;
        c.title = planned.theme->title;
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
