#include "tools/levelgen/LevelGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <unordered_set>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/loop/Random.h"

namespace levelgen {

namespace {

uint32_t Mix(uint32_t x) {
    x += 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

uint32_t LevelSeed(uint32_t seed, LevelSet set, int level, uint32_t salt) {
    return Mix(Mix(Mix(seed) ^ (set == LevelSet::Pf ? 0x5046u : 0x5053u)) ^ uint32_t(level) * 2654435761u ^ salt);
}

// English letter frequencies (per mille), for filler that looks like text without spelling much.
constexpr int LetterWeights[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                   67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};

char FrequentLetter(engine::Random& rng) {
    static const int total = [] {
        int t = 0;
        for (int w : LetterWeights) t += w;
        return t;
    }();
    int r = rng.Range(0, total);
    for (int i = 0; i < 26; ++i) {
        r -= LetterWeights[i];
        if (r < 0) return char('A' + i);
    }
    return 'E';
}

double Chance(engine::Random& rng) {
    return rng.Range(0, 1 << 20) / double(1 << 20);
}

std::string Reversed(std::string_view w) {
    return std::string(w.rbegin(), w.rend());
}

// Two answers where one reads inside the other (either way) would make one answer read twice.
bool Related(const std::string& a, const std::string& b) {
    const std::string rb = Reversed(b);
    return a.find(b) != std::string::npos || b.find(a) != std::string::npos || a.find(rb) != std::string::npos ||
           rb.find(a) != std::string::npos;
}

struct Board {
    int row, col;
    std::string cells;  // '.' for empty
    std::vector<bool> answerCell;
    char At(int x, int y) const { return cells[size_t(y * col + x)]; }
};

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
        const double spreadDraw = (Chance(rng) + Chance(rng) + Chance(rng) - 1.5) * 2.0;
        const int want = std::clamp(int(std::lround(shape.meanLen + spreadDraw)), shape.minLen, shape.maxLen);
        int best = -1, bestGap = 99;
        for (size_t i = 0; i < pool.size(); ++i) {
            if (used[i]) continue;
            const int gap = std::abs(int(pool[i]->size()) - want);
            if (gap >= bestGap) continue;
            bool related = false;
            for (const auto& c : chosen) related = related || Related(c, *pool[i]);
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

// Steps a level allows, and the ones of the class drawn for one word.
std::optional<Placement> Place(Board& board, const std::string& word, const LevelShape& shape, engine::Random& rng) {
    const bool diagonal = Chance(rng) < shape.diagonalShare;
    const bool backward = Chance(rng) < shape.backwardShare;
    auto allowed = [&](int s) {
        if (shape.straightForwardOnly) return s == 0 || s == 1;
        if (IsDiagonal(s) && shape.diagonalShare <= 0) return false;
        if (IsBackward(s) && shape.backwardShare <= 0) return false;
        return true;
    };
    struct Spot {
        Placement p;
        int overlap;
    };
    const int n = static_cast<int>(word.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Spot> spots;
        int best = 0;
        for (int s = 0; s < 8; ++s) {
            if (!allowed(s)) continue;
            // First the class drawn for the word; when it has no room, any direction the level allows.
            if (pass == 0 && (IsDiagonal(s) != diagonal || IsBackward(s) != backward)) continue;
            for (int y = 0; y < board.row; ++y) {
                for (int x = 0; x < board.col; ++x) {
                    const int ex = x + (n - 1) * Steps[s].dx, ey = y + (n - 1) * Steps[s].dy;
                    if (ex < 0 || ey < 0 || ex >= board.col || ey >= board.row) continue;
                    int overlap = 0;
                    bool ok = true;
                    for (int k = 0; k < n && ok; ++k) {
                        const char c = board.At(x + k * Steps[s].dx, y + k * Steps[s].dy);
                        if (c == word[size_t(k)])
                            ++overlap;
                        else if (c != '.')
                            ok = false;
                    }
                    if (!ok || overlap == n) continue;
                    spots.push_back({{x, y, s, n}, overlap});
                    best = std::max(best, overlap);
                }
            }
        }
        if (spots.empty()) continue;
        // Crossing words make a tighter board; take one of the best crossings half of the time.
        if (best > 0 && rng.Range(0, 100) < 50)
            std::erase_if(spots, [best](const Spot& p) { return p.overlap < best; });
        const Placement p = spots[size_t(rng.Range(0, static_cast<int>(spots.size())))].p;
        for (int k = 0; k < n; ++k) {
            const size_t i = size_t((p.y + k * Steps[p.step].dy) * board.col + p.x + k * Steps[p.step].dx);
            board.cells[i] = word[size_t(k)];
            board.answerCell[i] = true;
        }
        return p;
    }
    return std::nullopt;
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
    const int themeCount = static_cast<int>(_rules.Themes().size());
    for (int offset = 0; offset < themeCount; ++offset) {
        const Theme& theme = ThemeFor(set, level, offset);
        for (int attempt = 0; attempt < 60; ++attempt) {
            std::vector<std::string> answers = PickAnswers(theme, shape, rng);
            if (answers.empty()) break;  // the theme cannot fill this level: the next one can
            const int cells = shape.row * shape.col;
            Board board{shape.row, shape.col, std::string(size_t(cells), '.'), std::vector<bool>(size_t(cells), false)};
            // Longest first, so that the short words fill the gaps; the level keeps its pick order.
            std::vector<size_t> order(answers.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return answers[a].size() > answers[b].size(); });
            std::vector<Placement> placed(answers.size());
            bool ok = true;
            for (size_t i : order) {
                auto p = Place(board, answers[i], shape, rng);
                if (!p) {
                    ok = false;
                    break;
                }
                placed[i] = *p;
            }
            if (!ok) continue;

            std::string decoys;
            for (const auto& a : answers) decoys += a;
            auto filler = [&] {
                return Chance(rng) < shape.decoyShare ? decoys[size_t(rng.Range(0, int(decoys.size())))]
                                                      : FrequentLetter(rng);
            };
            for (size_t i = 0; i < board.cells.size(); ++i)
                if (board.cells[i] == '.') board.cells[i] = filler();
            // Filler that spells a blocked word or a second reading of an answer is drawn again; when the
            // answers' own letters do it, the board is drawn anew.
            bool clean = false;
            for (int round = 0; round < 80 && ok; ++round) {
                const BoardLines lines(board.cells, board.row, board.col);
                auto issues = _rules.CheckBoard(lines, board.row, board.col, answers, placed);
                if (issues.empty()) {
                    clean = true;
                    break;
                }
                for (const auto& issue : issues) {
                    bool redrawn = false;
                    for (int c : lines.Cells(issue.at)) {
                        if (!board.answerCell[size_t(c)]) {
                            board.cells[size_t(c)] = filler();
                            redrawn = true;
                        }
                    }
                    if (!redrawn) ok = false;
                }
            }
            if (!clean) continue;

            game::SinglePlayConfig c;
            c.id = set == LevelSet::Pf ? std::to_string(level) : fmt::format("ps{}", level);
            c.row = shape.row;
            c.col = shape.col;
            c.difficult = shape.difficult;
            c.letters = board.cells;
            c.title = theme.title;
            c.answers = answers;
            const std::unordered_set<std::string> answerSet(answers.begin(), answers.end());
            std::unordered_set<std::string> seen;
            const BoardLines lines(board.cells, board.row, board.col);
            for (auto& r : lines.Readings(_rules.Extras(), WordRules::MinWordLength)) {
                if (!answerSet.contains(r.word) && seen.insert(r.word).second) c.extras.push_back(std::move(r.word));
            }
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
