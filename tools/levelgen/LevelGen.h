#pragma once
// The main ladder's level generator: themed answers placed on a letter board in straight lines, filler
// letters, the extra words the finished board holds, and the checks every shipped file must pass.
// Deterministic: every level draws from its own generator seeded by (seed, set, level), so the result does
// not depend on the number of threads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "play/main/SinglePlayConfig.h"

namespace levelgen {

// Upper-case A-Z words.
class Trie {
public:
    Trie();
    void Add(std::string_view word);
    // Child of `node` by letter, or -1.
    int Step(int node, char letter) const;
    bool IsWord(int node) const { return _nodes[size_t(node)].word; }
    bool Contains(std::string_view word) const;
    size_t NodeCount() const { return _nodes.size(); }

private:
    struct Node {
        int32_t next[26];
        bool word = false;
    };
    std::vector<Node> _nodes;
};

struct Theme {
    std::string title;
    std::vector<std::string> words;  // upper case
};

struct Sources {
    std::vector<Theme> themes;
    std::vector<std::string> common;  // answer words beside the themes, upper case
    std::unordered_set<std::string> notAnswers;
    std::vector<std::string> blockedWords;
    Trie blocked;
    Trie dictionary;  // words accepted as extras
    uint32_t seed = 1;

    // levelsDir holds themes.txt, blocklist.txt, not-answers.txt and levelgen.json; wordsDir the scowl lists.
    static std::optional<Sources> Load(const std::string& levelsDir, const std::string& wordsDir, std::string* error);
    // Whether the word holds a blocked word, read either way.
    bool HoldsBlocked(std::string_view word) const;
};

enum class LevelSet { Pf, Ps };
const char* FolderOf(LevelSet set);  // asset path of the set's folder
const char* NameOf(LevelSet set);

constexpr int LadderLevelCount = 6730;

// The board and answers a level asks for.
struct LevelShape {
    int row = 0;
    int col = 0;
    int answerCount = 0;
    int minLen = 3;
    int maxLen = 4;
    int bonusCount = 0;
    int difficult = 1;
    uint8_t dirMask = 0;  // bit i: step i of the game's step list
};
LevelShape ShapeFor(LevelSet set, int level);

// The eight steps in the game's search order.
struct Step {
    int dx, dy;
};
extern const Step Steps[8];

std::optional<game::SinglePlayConfig> GenerateLevel(const Sources& sources, LevelSet set, int level);
// Levels 1..count; empty when some level could not be made.
std::vector<game::SinglePlayConfig> GenerateSet(const Sources& sources, LevelSet set, int count, int threads);

// Board reading, all eight directions, in the game's order (start cells row-major, steps in step order).
bool BoardHolds(const game::SinglePlayConfig& level, std::string_view word);
// Distinct dictionary words of at least `minLen` letters along any straight line, in first-found order.
std::vector<std::string> WordsOnBoard(const std::string& letters, int row, int col, const Trie& trie, int minLen);

// Checks one folder of shipped files; every problem is one line. With `rebuild`, the files of `rebuildFiles`
// (all when empty) are generated again and compared byte for byte.
std::vector<std::string> ValidateFolder(const Sources& sources, LevelSet set, const std::string& folder, bool rebuild,
                                        const std::vector<int>& rebuildFiles = {}, int threads = 4);
// The checks of one decoded record.
std::vector<std::string> CheckLevel(const Sources& sources, const game::SinglePlayConfig& level);

}  // namespace levelgen
