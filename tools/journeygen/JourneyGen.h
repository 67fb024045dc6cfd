#pragma once
// The journey's level content: the Crumbs files 0 to 6 (6 is the introductory one) and the Initials files
// 0 to 5, 25 records each. Every board is a board of the main-level generator, made with the journey's own
// seed and held to the main levels' rules (themes, common words, the blocklist read in all eight
// directions); on top of them every answer lies on its board in one place only, and an Initials board
// lists as answers the everyday words it holds that start with its target letter.
// Deterministic: each record draws from a seed of its own, so the same sources give the same bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journey/SingleCrumbsPlayConfig.h"
#include "journey/SingleInitialsPlayConfig.h"
#include "tools/levelgen/LevelGen.h"

namespace journeygen {

constexpr int CrumbsFileCount = 7;  // weeks' files 0..5 and the introductory file 6
constexpr int InitialsFileCount = 6;
constexpr int RecordsPerFile = 25;

struct Content {
    game::WholeCrumbsPlayConfig crumbs;      // file 0 record 0 first, file 6 record 24 last
    game::WholeInitialsPlayConfig initials;  // likewise, files 0..5
};

// Every record of both kinds; an error text when some record could not be made.
std::optional<Content> Generate(const levelgen::Sources& sources, std::string* error);
// One record, as Generate makes it.
std::optional<game::SingleCrumbsPlayConfig> GenerateCrumbs(const levelgen::Sources& sources, int file, int record);
std::optional<game::SingleInitialsPlayConfig> GenerateInitials(const levelgen::Sources& sources, int file, int record);

// Writes the files into <assetsDir>/Local/Config/Game/Crumbs and .../Initials.
bool Write(const Content& content, const std::string& assetsDir);

// How many ways (start cell, direction) the word can be read on the board.
int Readings(const std::string& letters, int row, int col, std::string_view word);

// The checks of one decoded record; every problem is one line.
std::vector<std::string> CheckCrumbs(const levelgen::Sources& sources, const game::SingleCrumbsPlayConfig& level);
std::vector<std::string> CheckInitials(const levelgen::Sources& sources, const game::SingleInitialsPlayConfig& level);
// Checks the shipped files under assetsDir; with `rebuild` the content is generated again and compared byte
// for byte.
std::vector<std::string> ValidateFolder(const levelgen::Sources& sources, const std::string& assetsDir, bool rebuild);

}  // namespace journeygen
