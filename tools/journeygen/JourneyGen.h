#pragma once
// The journey's level content: the Crumbs files 0 to 6 (6 is the introductory one) and the Initials files
// 0 to 5, 25 records each, made with levelgen's shared pieces under a seed of the journey's own. A Crumbs
// board is a main-ladder board of the journey seed (a theme's answers, each reading once, common extras, no
// blocked word outside an answer). An Initials board lays theme words that share their first letter with the
// same board maker, and holds no other everyday word of that letter, so that every word the tip line asks for
// is an answer. Deterministic: each record draws from a generator of its own.
#include <optional>
#include <string>
#include <vector>

#include "journey/SingleCrumbsPlayConfig.h"
#include "journey/SingleInitialsPlayConfig.h"
#include "tools/levelgen/LevelGen.h"

namespace journeygen {

constexpr int CrumbsFileCount = 7;  // weeks' files 0..5 and the introductory file 6
constexpr int InitialsFileCount = 6;
constexpr int RecordsPerFile = 25;
// Answers an Initials board has beyond the count its tip asks for, so that the player has a choice.
constexpr int InitialsSpare = 1;
// No letter starts the answers of more than this many of a week's Initials boards (a fifth of them).
constexpr int MostBoardsPerLetter = RecordsPerFile / 5;

struct Content {
    game::WholeCrumbsPlayConfig crumbs;      // file 0 record 0 first, file 6 record 24 last
    game::WholeInitialsPlayConfig initials;  // likewise, files 0..5
};

// Every record of both kinds; an error text when some record could not be made.
std::optional<Content> Generate(const levelgen::LevelGenerator& main, std::string* error);
// Writes the files into <assetsDir>/Local/Config/Game/Crumbs and .../Initials.
bool Write(const Content& content, const std::string& assetsDir);

// The checks of one decoded record, on top of the main levels' own; every problem is one line.
std::vector<std::string> CheckCrumbs(const levelgen::WordRules& rules, const game::SingleCrumbsPlayConfig& level);
std::vector<std::string> CheckInitials(const levelgen::WordRules& rules, const game::SingleInitialsPlayConfig& level);
// The checks over one week's file: no two records with the same answers (or sharing more than two), and for
// Initials no letter on more than MostBoardsPerLetter boards.
std::vector<std::string> CheckCrumbsWeek(const std::vector<game::SingleCrumbsPlayConfig>& week);
std::vector<std::string> CheckInitialsWeek(const std::vector<game::SingleInitialsPlayConfig>& week);
// Checks the shipped files under assetsDir; with `rebuild` the content is generated again and compared byte
// for byte.
std::vector<std::string> ValidateFolder(const levelgen::LevelGenerator& main, const std::string& assetsDir,
                                        bool rebuild);

}  // namespace journeygen
