#include "tools/levelgen/LevelGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Utf16.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/loop/Random.h"
#include "play/main/MainPlayConfigByte.h"

namespace levelgen {

const Step Steps[8] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// ---------------------------------------------------------------------------------------------- trie

Trie::Trie() {
    _nodes.emplace_back();
    std::fill(std::begin(_nodes[0].next), std::end(_nodes[0].next), -1);
}

void Trie::Add(std::string_view word) {
    int node = 0;
    for (char c : word) {
        if (c < 'A' || c > 'Z') return;
        int next = _nodes[size_t(node)].next[c - 'A'];
        if (next < 0) {
            next = static_cast<int>(_nodes.size());
            _nodes[size_t(node)].next[c - 'A'] = next;
            _nodes.emplace_back();
            std::fill(std::begin(_nodes.back().next), std::end(_nodes.back().next), -1);
        }
        node = next;
    }
    if (node != 0) _nodes[size_t(node)].word = true;
}

int Trie::Step(int node, char letter) const {
    if (letter < 'A' || letter > 'Z') return -1;
    return _nodes[size_t(node)].next[letter - 'A'];
}

bool Trie::Contains(std::string_view word) const {
    int node = 0;
    for (char c : word) {
        node = Step(node, c);
        if (node < 0) return false;
    }
    return node != 0 && IsWord(node);
}

// ---------------------------------------------------------------------------------------------- sources

namespace {

std::optional<std::string> ReadText(const std::string& path, std::string* error) {
    auto text = engine::Files::ReadAll(path, 64u << 20);
    if (!text && error) *error = "cannot read " + path;
    return text;
}

// A plain a-z word in upper case; anything else (capitals, apostrophes, accents) gives "".
std::string Plain(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (char c : word) {
        if (c < 'a' || c > 'z') return {};
        out.push_back(char(c - 'a' + 'A'));
    }
    return out;
}

std::string StripComment(const std::string& line) {
    auto hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// Lower-case word lists (one word per line, '#' comments).
std::vector<std::string> WordLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        for (auto& t : Tokens(StripComment(line))) {
            std::string w = Plain(t);
            if (!w.empty()) out.push_back(std::move(w));
        }
    }
    return out;
}

bool HoldsFrom(const Trie& trie, std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
        int node = 0;
        for (size_t j = i; j < word.size(); ++j) {
            node = trie.Step(node, word[j]);
            if (node < 0) break;
            if (trie.IsWord(node)) return true;
        }
    }
    return false;
}

std::string Reversed(std::string_view word) {
    return std::string(word.rbegin(), word.rend());
}

// Everyday answers are plain base words of 4 to 8 letters: no plurals, no -ing, -ed or -ly forms, and
// none of the short function words (the, and, for) that make dull answers.
bool IsBaseForm(std::string_view w) {
    if (w.size() < 4 || w.size() > 8) return false;
    return !w.ends_with("S") && !w.ends_with("ING") && !w.ends_with("ED") && !w.ends_with("LY");
}

}  // namespace

bool Sources::HoldsBlocked(std::string_view word) const {
    return HoldsFrom(blocked, word) || HoldsFrom(blocked, Reversed(word));
}

std::optional<Sources> Sources::Load(const std::string& levelsDir, const std::string& wordsDir, std::string* error) {
    Sources s;
    auto blockText = ReadText(levelsDir + "/blocklist.txt", error);
    auto notText = ReadText(levelsDir + "/not-answers.txt", error);
    auto themeText = ReadText(levelsDir + "/themes.txt", error);
    auto settingsText = ReadText(levelsDir + "/levelgen.json", error);
    if (!blockText || !notText || !themeText || !settingsText) return std::nullopt;

    s.blockedWords = WordLines(*blockText);
    for (const auto& w : s.blockedWords) s.blocked.Add(w);
    for (auto& w : WordLines(*notText)) s.notAnswers.insert(std::move(w));

    auto settings = engine::JsonUtil::ParseBounded(*settingsText);
    if (!settings || !settings->is_object() || !settings->contains("seed") ||
        !(*settings)["seed"].is_number_unsigned()) {
        if (error) *error = "levelgen.json needs an unsigned \"seed\"";
        return std::nullopt;
    }
    s.seed = (*settings)["seed"].get<uint32_t>();

    auto usable = [&s](const std::string& w) {
        return w.size() >= 3 && !s.HoldsBlocked(w) && !s.notAnswers.contains(w);
    };

    std::istringstream in(*themeText);
    std::string line;
    while (std::getline(in, line)) {
        line = StripComment(line);
        auto open = line.find('[');
        auto close = line.find(']');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            s.themes.push_back({line.substr(open + 1, close - open - 1), {}});
            continue;
        }
        if (s.themes.empty()) continue;
        for (auto& t : Tokens(line)) {
            std::string w = Plain(t);
            auto& words = s.themes.back().words;
            if (!w.empty() && usable(w) && std::find(words.begin(), words.end(), w) == words.end()) {
                words.push_back(w);
            }
        }
    }
    std::erase_if(s.themes, [](const Theme& t) { return t.title.empty() || t.words.size() < 8; });
    if (s.themes.empty()) {
        if (error) *error = "themes.txt holds no theme with at least 8 usable words";
        return std::nullopt;
    }

    std::unordered_set<std::string> commonSeen;
    auto addList = [&](const std::string& name, bool answers) -> bool {
        auto text = engine::Files::ReadAll(wordsDir + "/" + name, 64u << 20);
        if (!text) return false;
        for (auto& w : WordLines(*text)) {
            // Words unfit as answers are not rewarded as extras either.
            if (w.size() < 3 || w.size() > 10 || s.HoldsBlocked(w) || s.notAnswers.contains(w)) continue;
            s.dictionary.Add(w);
            if (answers && IsBaseForm(w) && usable(w) && commonSeen.insert(w).second) s.common.push_back(w);
        }
        return true;
    };
    bool any = false;
    // Answers: the most common words only. Extras: a larger list.
    any = addList("english-words.10", true);
    addList("american-words.10", true);
    for (const char* size : {"20", "35", "40", "50"}) {
        addList(std::string("english-words.") + size, false);
        addList(std::string("american-words.") + size, false);
    }
    if (!any || s.common.empty()) {
        if (error) *error = "no word lists found in " + wordsDir;
        return std::nullopt;
    }
    for (const auto& t : s.themes)
        for (const auto& w : t.words) s.dictionary.Add(w);
    return s;
}

// ---------------------------------------------------------------------------------------------- shapes

const char* FolderOf(LevelSet set) {
    return set == LevelSet::Pf ? "Local/Config/Game/Play_pf" : "Local/Config/Game/Play_ps";
}

const char* NameOf(LevelSet set) {
    return set == LevelSet::Pf ? "pf" : "ps";
}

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

struct Tier {
    int upTo;  // last level of the tier
    int row, col, answers, spread, minLen, maxLen;
    uint8_t dirs;
};

// Down and right only at first; then the diagonals; then words that read backwards; then all eight.
constexpr Tier Tiers[] = {
    {1, 4, 4, 3, 0, 3, 4, 0x03},          {3, 5, 4, 3, 0, 3, 4, 0x03},    {10, 5, 5, 4, 0, 3, 5, 0x13},
    {30, 6, 5, 4, 1, 3, 5, 0x33},         {80, 6, 6, 5, 1, 3, 6, 0x3F},   {200, 7, 7, 6, 1, 3, 7, 0xFF},
    {500, 8, 7, 7, 1, 3, 7, 0xFF},        {1200, 8, 8, 7, 2, 3, 8, 0xFF}, {2500, 9, 9, 8, 2, 3, 9, 0xFF},
    {1 << 30, 10, 10, 9, 2, 3, 10, 0xFF},
};

}  // namespace

LevelShape ShapeFor(LevelSet set, int level) {
    // The test group's ladder climbs the same tiers more slowly.
    int eff = set == LevelSet::Pf || level <= 3 ? level : 3 + (level - 3) * 5 / 9;
    int t = 0;
    while (eff > Tiers[t].upTo) ++t;
    const Tier& tier = Tiers[t];
    LevelShape shape;
    shape.row = tier.row;
    shape.col = tier.col;
    shape.minLen = tier.minLen;
    shape.maxLen = tier.maxLen;
    shape.dirMask = tier.dirs;
    shape.difficult = t + 1;
    uint32_t h = Mix(uint32_t(level) * 7919u + (set == LevelSet::Pf ? 1u : 2u));
    shape.answerCount = tier.answers + int(h % uint32_t(tier.spread + 1));
    if (level >= 8 && level % 5 == 3) shape.bonusCount = 1 + ((level >= 500 && level % 3 == 0) ? 1 : 0);
    return shape;
}

// ---------------------------------------------------------------------------------------------- board

namespace {

// English letter frequencies (per mille), for filler that looks like text without spelling much.
constexpr int LetterWeights[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                   67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};

char RandomLetter(engine::Random& rng) {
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

struct Board {
    int row, col;
    std::string cells;  // '.' for empty
    std::vector<bool> answerCell;
    char At(int x, int y) const { return cells[size_t(y * col + x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < col && y < row; }
};

bool Place(Board& board, const std::string& word, uint8_t dirs, engine::Random& rng) {
    struct Spot {
        int x, y, s, overlap;
    };
    std::vector<Spot> spots;
    int best = 0;
    const int n = static_cast<int>(word.size());
    for (int y = 0; y < board.row; ++y) {
        for (int x = 0; x < board.col; ++x) {
            for (int s = 0; s < 8; ++s) {
                if (!(dirs & (1u << s))) continue;
                const int ex = x + (n - 1) * Steps[s].dx, ey = y + (n - 1) * Steps[s].dy;
                if (!board.Inside(ex, ey)) continue;
                int overlap = 0;
                bool ok = true;
                for (int k = 0; k < n && ok; ++k) {
                    char c = board.At(x + k * Steps[s].dx, y + k * Steps[s].dy);
                    if (c == word[size_t(k)])
                        ++overlap;
                    else if (c != '.')
                        ok = false;
                }
                // A word laid entirely over another adds nothing to the board.
                if (!ok || overlap == n) continue;
                spots.push_back({x, y, s, overlap});
                best = std::max(best, overlap);
            }
        }
    }
    if (spots.empty()) return false;
    // Crossing words make a tighter board; take one of the best crossings most of the time.
    if (best > 0 && rng.Range(0, 100) < 60) std::erase_if(spots, [best](const Spot& p) { return p.overlap < best; });
    const Spot& p = spots[size_t(rng.Range(0, static_cast<int>(spots.size())))];
    for (int k = 0; k < n; ++k) {
        const size_t i = size_t((p.y + k * Steps[p.s].dy) * board.col + p.x + k * Steps[p.s].dx);
        board.cells[i] = word[size_t(k)];
        board.answerCell[i] = true;
    }
    return true;
}

// The cells of the first blocked word on the board, empty when there is none.
std::vector<size_t> FindBlockedCells(const std::string& letters, int row, int col, const Trie& blocked) {
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < col; ++x) {
            for (const auto& st : Steps) {
                int node = 0;
                std::vector<size_t> cells;
                for (int k = 0;; ++k) {
                    const int cx = x + k * st.dx, cy = y + k * st.dy;
                    if (cx < 0 || cy < 0 || cx >= col || cy >= row) break;
                    node = blocked.Step(node, letters[size_t(cy * col + cx)]);
                    if (node < 0) break;
                    cells.push_back(size_t(cy * col + cx));
                    if (blocked.IsWord(node)) return cells;
                }
            }
        }
    }
    return {};
}

bool Related(const std::string& a, const std::string& b) {
    if (a.find(b) != std::string::npos || b.find(a) != std::string::npos) return true;
    const std::string rb = Reversed(b);
    return a.find(rb) != std::string::npos || rb.find(a) != std::string::npos;
}

std::vector<std::string> PickAnswers(const Sources& sources, const Theme& theme, const LevelShape& shape, int level,
                                     engine::Random& rng) {
    const int fit = std::min(shape.maxLen, std::max(shape.row, shape.col));
    auto fits = [&](const std::string& w) { return int(w.size()) >= shape.minLen && int(w.size()) <= fit; };
    std::vector<std::string> chosen;
    auto take = [&](const std::string& w) {
        if (!fits(w)) return false;
        for (const auto& c : chosen)
            if (Related(c, w)) return false;
        chosen.push_back(w);
        return true;
    };
    // The teaching levels use the theme alone; later a third of the words are everyday words.
    const int commonCount = level <= 3 ? 0 : shape.answerCount / 3;
    std::vector<std::string> pool;
    for (const auto& w : theme.words)
        if (fits(w)) pool.push_back(w);
    for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[size_t(rng.Range(0, int(i)))]);
    for (const auto& w : pool) {
        if (int(chosen.size()) >= shape.answerCount - commonCount) break;
        take(w);
    }
    for (int tries = 0; int(chosen.size()) < shape.answerCount && tries < 400; ++tries) {
        take(sources.common[size_t(rng.Range(0, int(sources.common.size())))]);
    }
    return chosen;
}

const Theme& ThemeFor(const Sources& sources, LevelSet set, int level) {
    // Each round of levels visits every theme once, in an order of its own.
    const int count = static_cast<int>(sources.themes.size());
    const int round = (level - 1) / count;
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[size_t(i)] = i;
    engine::Random rng(LevelSeed(sources.seed, set, round, 0x7E3Eu));
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(rng.Range(0, int(i)))]);
    return sources.themes[size_t(order[size_t((level - 1) % count)])];
}

}  // namespace

std::vector<std::string> WordsOnBoard(const std::string& letters, int row, int col, const Trie& trie, int minLen) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < col; ++x) {
            for (const auto& st : Steps) {
                int node = 0;
                std::string word;
                for (int k = 0;; ++k) {
                    const int cx = x + k * st.dx, cy = y + k * st.dy;
                    if (cx < 0 || cy < 0 || cx >= col || cy >= row) break;
                    const char c = letters[size_t(cy * col + cx)];
                    node = trie.Step(node, c);
                    if (node < 0) break;
                    word.push_back(c);
                    if (trie.IsWord(node) && int(word.size()) >= minLen && seen.insert(word).second)
                        out.push_back(word);
                }
            }
        }
    }
    return out;
}

bool BoardHolds(const game::SinglePlayConfig& level, std::string_view word) {
    const std::u16string letters = engine::utf16::FromUtf8(level.letters);
    const std::u16string w = engine::utf16::FromUtf8(word);
    if (w.empty() || letters.size() != size_t(level.row) * size_t(level.col)) return false;
    for (int y = 0; y < level.row; ++y) {
        for (int x = 0; x < level.col; ++x) {
            for (const auto& st : Steps) {
                size_t k = 0;
                for (; k < w.size(); ++k) {
                    const int cx = x + int(k) * st.dx, cy = y + int(k) * st.dy;
                    if (cx < 0 || cy < 0 || cx >= level.col || cy >= level.row) break;
                    if (letters[size_t(cy * level.col + cx)] != w[k]) break;
                }
                if (k == w.size()) return true;
            }
        }
    }
    return false;
}

std::optional<game::SinglePlayConfig> GenerateLevel(const Sources& sources, LevelSet set, int level) {
    const LevelShape shape = ShapeFor(set, level);
    const Theme& theme = ThemeFor(sources, set, level);
    engine::Random rng(LevelSeed(sources.seed, set, level, 0));
    for (int attempt = 0; attempt < 300; ++attempt) {
        std::vector<std::string> answers = PickAnswers(sources, theme, shape, level, rng);
        if (int(answers.size()) < shape.answerCount) continue;
        Board board{shape.row, shape.col, std::string(size_t(shape.row * shape.col), '.'),
                    std::vector<bool>(size_t(shape.row * shape.col), false)};
        std::vector<std::string> byLength = answers;
        std::stable_sort(byLength.begin(), byLength.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        bool placed = true;
        for (const auto& w : byLength) placed = placed && Place(board, w, shape.dirMask, rng);
        if (!placed) continue;

        std::vector<size_t> filler;
        for (size_t i = 0; i < board.cells.size(); ++i)
            if (board.cells[i] == '.') filler.push_back(i);
        for (size_t i : filler) board.cells[i] = RandomLetter(rng);
        // Filler that happens to spell a blocked word is drawn again; a blocked word made of answer letters
        // alone means a new board.
        bool clean = false;
        for (int round = 0; round < 60; ++round) {
            auto cells = FindBlockedCells(board.cells, board.row, board.col, sources.blocked);
            if (cells.empty()) {
                clean = true;
                break;
            }
            bool any = false;
            for (size_t i : cells) {
                if (!board.answerCell[i]) {
                    board.cells[i] = RandomLetter(rng);
                    any = true;
                }
            }
            if (!any) break;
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
        std::unordered_set<std::string> answerSet(answers.begin(), answers.end());
        for (auto& w : WordsOnBoard(board.cells, board.row, board.col, sources.dictionary, 3)) {
            if (!answerSet.contains(w)) c.extras.push_back(std::move(w));
        }
        // Coin words are the longer answers: more coins, and never a two-box word.
        std::vector<std::string> bonusPool;
        for (const auto& w : answers)
            if (w.size() >= 4) bonusPool.push_back(w);
        for (int b = 0; b < shape.bonusCount && !bonusPool.empty(); ++b) {
            size_t i = size_t(rng.Range(0, int(bonusPool.size())));
            c.bonus.push_back(bonusPool[i]);
            bonusPool.erase(bonusPool.begin() + std::ptrdiff_t(i));
        }
        return c;
    }
    return std::nullopt;
}

std::vector<game::SinglePlayConfig> GenerateSet(const Sources& sources, LevelSet set, int count, int threads) {
    std::vector<std::optional<game::SinglePlayConfig>> slots(size_t(std::max(count, 0)));
    threads = std::clamp(threads, 1, 16);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t; i < count; i += threads) slots[size_t(i)] = GenerateLevel(sources, set, i + 1);
        });
    }
    for (auto& w : workers) w.join();
    std::vector<game::SinglePlayConfig> out;
    out.reserve(slots.size());
    for (auto& s : slots) {
        if (!s) return {};
        out.push_back(std::move(*s));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------- checks

std::vector<std::string> CheckLevel(const Sources& sources, const game::SinglePlayConfig& level) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    std::string why;
    if (!level.IsValid(&why)) {
        fail(why);
        return problems;
    }
    if (!std::all_of(level.letters.begin(), level.letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        fail("letters other than A-Z");
        return problems;
    }
    if (level.title.empty()) fail("no title");
    if (level.answers.empty()) fail("no answers");
    // One pass over the board finds every listed word that lies on it.
    Trie listed;
    for (const auto& a : level.answers) listed.Add(a);
    for (const auto& e : level.extras) listed.Add(e);
    const auto found = WordsOnBoard(level.letters, level.row, level.col, listed, 1);
    const std::unordered_set<std::string> onBoard(found.begin(), found.end());
    for (const auto& a : level.answers)
        if (!onBoard.contains(a)) fail("answer " + a + " is not on the board");
    std::unordered_set<std::string> answers(level.answers.begin(), level.answers.end());
    std::unordered_set<std::string> extras;
    for (const auto& e : level.extras) {
        if (answers.contains(e)) fail("extra " + e + " is an answer");
        if (!extras.insert(e).second) fail("extra " + e + " repeats");
        if (!onBoard.contains(e)) fail("extra " + e + " is not on the board");
    }
    for (const auto& b : level.bonus)
        if (!answers.contains(b)) fail("bonus " + b + " is not an answer");
    auto blocked = FindBlockedCells(level.letters, level.row, level.col, sources.blocked);
    if (!blocked.empty()) {
        std::string word;
        for (size_t i : blocked) word.push_back(level.letters[i]);
        fail("blocked word " + word + " on the board");
    }
    return problems;
}

std::vector<std::string> ValidateFolder(const Sources& sources, LevelSet set, const std::string& folder, bool rebuild,
                                        const std::vector<int>& rebuildFiles, int threads) {
    std::vector<std::string> problems;
    const int per = 100;
    const int files = (LadderLevelCount + per - 1) / per;
    std::vector<std::vector<uint8_t>> raw(static_cast<size_t>(files));
    for (int f = 0; f < files; ++f) {
        const std::string path = fmt::format("{}/main{}.bytes", folder, f);
        auto text = engine::Files::ReadAll(path);
        if (!text) {
            problems.push_back("missing " + path);
            continue;
        }
        raw[size_t(f)].assign(text->begin(), text->end());
        std::vector<uint8_t> bytes = raw[size_t(f)];
        game::MainPlayConfigByte reader;
        if (!reader.Read(bytes)) {
            problems.push_back("cannot parse " + path);
            continue;
        }
        const int expected = std::min(per, LadderLevelCount - f * per);
        if (reader.LevelsCount() != expected) {
            problems.push_back(fmt::format("{} holds {} levels, not {}", path, reader.LevelsCount(), expected));
        }
        for (int i = 0; i < reader.LevelsCount(); ++i) {
            auto level = reader.GetLevelConfig(i);
            if (!level) {
                problems.push_back(fmt::format("{} record {} rejected", path, i));
                continue;
            }
            auto more = CheckLevel(sources, *level);
            problems.insert(problems.end(), more.begin(), more.end());
        }
    }
    if (engine::Files::Exists(fmt::format("{}/main{}.bytes", folder, files))) {
        problems.push_back(fmt::format("{} holds more than {} files", folder, files));
    }
    if (rebuild) {
        std::vector<int> which = rebuildFiles;
        if (which.empty())
            for (int f = 0; f < files; ++f) which.push_back(f);
        const int last = *std::max_element(which.begin(), which.end());
        // Levels are independent, so only the files asked for need generating; the others stay empty.
        std::vector<std::optional<game::SinglePlayConfig>> slots(size_t(std::min(LadderLevelCount, (last + 1) * per)));
        std::vector<int> levels;
        for (int f : which)
            for (int i = f * per; i < std::min(LadderLevelCount, (f + 1) * per); ++i) levels.push_back(i);
        threads = std::clamp(threads, 1, 16);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (size_t k = size_t(t); k < levels.size(); k += size_t(threads))
                    slots[size_t(levels[k])] = GenerateLevel(sources, set, levels[k] + 1);
            });
        }
        for (auto& w : workers) w.join();
        game::WholePlayConfig whole;
        for (auto& s : slots) whole.levels.push_back(s ? std::make_shared<game::SinglePlayConfig>(*s) : nullptr);
        game::MainPlayConfigByte writer;
        writer.SetWholeCrossConfig(std::move(whole));
        for (int f : which) {
            const int begin = f * per, count = std::min(per, LadderLevelCount - begin);
            if (writer.EncodeFile(begin, count) != raw[size_t(f)]) {
                problems.push_back(fmt::format("main{}.bytes of {} differs when built again", f, NameOf(set)));
            }
        }
    }
    return problems;
}

}  // namespace levelgen
