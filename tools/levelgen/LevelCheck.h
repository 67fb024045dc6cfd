#pragma once
// The checks every shipped level file must pass, and the curve rules of the two sets. Every problem is one
// line of text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "play/main/SinglePlayConfig.h"
#include "tools/levelgen/LadderStats.h"
#include "tools/levelgen/LevelGen.h"

namespace levelgen {

// One decoded level: its record, its answers (from its title's theme, readable exactly once, clean), its
// extras (common, clean, on the board), its bonus words and its board (no blocked word outside an
// answer). `number` is its place in the ladder (0 when unknown): level 1 also has the teaching rules.
std::vector<std::string> CheckLevel(const WordRules& rules, const game::SinglePlayConfig& level, int number = 0);

// Reads the level file at `path` into `reader`, its bytes as stored kept in `raw` for a rebuild comparison.
// False, with "missing PATH" or "cannot parse PATH" added to `problems`, when it cannot be read.
template <class Reader>
bool ReadLevelFile(const std::string& path, Reader& reader, std::vector<uint8_t>& raw,
                   std::vector<std::string>& problems) {
    auto text = engine::Files::ReadAll(path);
    if (!text) {
        problems.push_back("missing " + path);
        return false;
    }
    raw.assign(text->begin(), text->end());
    std::vector<uint8_t> bytes = raw;  // the reader unscrambles in place
    if (!reader.Read(bytes)) {
        problems.push_back("cannot parse " + path);
        return false;
    }
    return true;
}

// What the checks between levels read of each: its id, title and answers.
struct LevelWords {
    std::string id, title;
    std::vector<std::string> answers;
};

// The checks between levels: no answer set comes back anywhere, within `window` levels of each other no two
// share more than MostSharedAnswers answers, and, with `titles`, two levels in a row never share a title.
std::vector<std::string> CheckRun(const std::vector<LevelWords>& levels, int window, bool titles);

// Problems counted by kind ("shared answers", "blocked word" ...), for the validator's summary.
std::vector<std::pair<std::string, int>> Tally(const std::vector<std::string>& problems);

struct FolderReport {
    std::vector<std::string> problems;
    LadderStats stats;
};

// Checks one folder of shipped files, collecting the curve's figures on the way. With `rebuild`, the files
// of `rebuildFiles` (all when empty) are generated again and compared byte for byte.
FolderReport ValidateFolder(const LevelGenerator& generator, LevelSet set, const std::string& folder, bool rebuild,
                            const std::vector<int>& rebuildFiles = {}, int threads = 4);

// The curve rules: it grows without jumps, the late ladder keeps changing from band to band, and the
// level-test set stays gentler than the main one.
std::vector<std::string> CheckCurve(const LadderStats& stats, const char* name);
std::vector<std::string> CheckGentler(const LadderStats& main, const LadderStats& gentle);

}  // namespace levelgen
