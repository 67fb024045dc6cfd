/*
 * Finds the record for a week and level and turns it into a validated SingleJourneyConfig. Odd
 * levels come from Crumbs files and even ones from Initials files, while a new player's first
 * Crumbs levels come from an extra file numbered after the weekly ones. GetLevelConfig has
 * CheckAndLoadConfig bring in both files before it picks a record. One file per family is held
 * along with its id, so further calls for the same files load nothing.
 */
#include "journey/JourneyPlayConfigData.h"

#include "core/D.h"
#include "journey/JourneyDefine.h"

namespace game {

JourneyPlayConfigData::JourneyPlayConfigData(std::string crumbsPath, std::string initialsPath, int levelCount)
    : _crumbsRootPath(std::move(crumbsPath)), _initialsRootPath(std::move(initialsPath)), _levelCount(levelCount) {}

// Counts full weekly files only. With 25 levels per file, 100 levels give files 0 to 3, and 4 is
// the id of the introductory file.
int JourneyPlayConfigData::FileCount() const {
    return _levelCount / JourneyDefine::FileLevelCount;
}

bool JourneyPlayConfigData::IsNewbieCrumbs(int crumbsCount) {
    return crumbsCount < JourneyDefine::CrumbsNewbieCount;
}

int JourneyPlayConfigData::GetInitialsFileId(int weekIndex) const {
    if (weekIndex < 0 || FileCount() <= 0) return -1;
    // Weeks wrap around the files: with 4 of them, week 5 uses file 1. The test above also keeps
    // the divisor from being zero.
    return weekIndex % FileCount();
}

int JourneyPlayConfigData::GetCrumbsFileId(int weekIndex, int crumbsCount) const {
    // Tested before the week, so the introductory file is chosen whatever the week is. Its id is
    // one past the last weekly id and cannot clash with one.
    if (IsNewbieCrumbs(crumbsCount)) return FileCount();
    return GetInitialsFileId(weekIndex);
}

std::string JourneyPlayConfigData::CrumbsFilePath(int fileId) const {
    return _crumbsRootPath + "/" + JourneyPlayConfigCrumbsByte::FileName(fileId);
}

std::string JourneyPlayConfigData::InitialsFilePath(int fileId) const {
    return _initialsRootPath + "/" + JourneyPlayConfigInitialsByte::FileName(fileId);
}

namespace {
// Loads file `wanted` into `reader` unless it is loaded already; a failure forgets the id so that it is tried
// again, and the reader is left empty rather than holding the previous file.
template <class Reader>
void LoadFile(Reader& reader, int& loadedId, int wanted, const std::string& path) {
    if (wanted == loadedId) return;
    loadedId = wanted;
    // The id is tested first, so the path made from -1 is never loaded.
    if (wanted < 0 || !reader.LoadLevelConfig(path)) {
        reader.Clear();
        loadedId = -1;
    }
}
}  // namespace

// Loads both families whichever kind of level is asked for, so going from an odd to an even level
// needs no new file. The Crumbs file changes within a week once the count reaches
// CrumbsNewbieCount.
void JourneyPlayConfigData::CheckAndLoadConfig(int weekIndex, int playCrumbsCount) {
    const int initials = GetInitialsFileId(weekIndex);
    LoadFile(_initialsConfig, _initialFileId, initials, InitialsFilePath(initials));
    const int crumbs = GetCrumbsFileId(weekIndex, playCrumbsCount);
    LoadFile(_crumbsConfig, _crumbsFileId, crumbs, CrumbsFilePath(crumbs));
}

std::optional<SingleJourneyConfig> JourneyPlayConfigData::GetLevelConfig(int weekIndex, int levelIndex,
                                                                         int playCrumbsCount) {
    // Past the last level the week is done: nothing to play, and nothing wrong.
    if (levelIndex > JourneyDefine::WeekLevelMax) return std::nullopt;
    if (levelIndex < 1 || playCrumbsCount < 0) {
        D::Error("[JourneyPlayConfigData] GetLevelConfig no level {0} (week {1}, crumbs count {2})", levelIndex,
                 weekIndex, playCrumbsCount);
        return std::nullopt;
    }
    CheckAndLoadConfig(weekIndex, playCrumbsCount);
    std::optional<SingleJourneyConfig> config;
    int record = 0;
    // Levels 1, 3, 5 take Crumbs records 0, 1, 2, and levels 2, 4, 6 take Initials records 0, 1,
    // 2.
    if (levelIndex % 2 == 1) {
        const bool newbie = IsNewbieCrumbs(playCrumbsCount);
        // A new player's record follows the Crumbs count instead of the level: count 2 at level 1
        // gives record 2, so the introductory levels keep their order wherever in the week play
        // begins.
        record = newbie ? playCrumbsCount : levelIndex / 2;
        // Only the file the level asks for may answer: a failed load leaves the reader empty.
        if (_crumbsFileId == GetCrumbsFileId(weekIndex, playCrumbsCount))
            if (const auto* r = _crumbsConfig.GetLevelConfig(record)) config = SingleJourneyConfig::FromCrumbs(*r);
    } else {
        record = levelIndex / 2 - 1;
        if (_initialFileId == GetInitialsFileId(weekIndex))
            if (const auto* r = _initialsConfig.GetLevelConfig(record)) config = SingleJourneyConfig::FromInitials(*r);
    }
    if (!config) {
        D::Error("[JourneyPlayConfigData] GetLevelConfig level {0} of week {1}: no record {2}", levelIndex, weekIndex,
                 record);
        return std::nullopt;
    }
    std::string why;
    if (!config->IsValid(&why)) {
        D::Error("[JourneyPlayConfigData] GetLevelConfig level {0} of week {1} (id {2}) rejected: {3}", levelIndex,
                 weekIndex, config->id, why);
        return std::nullopt;
    }
    return config;
}

// Copies the paths and the level count but no loaded files; the clone loads its own when asked for
// a level.
std::unique_ptr<JourneyPlayConfigData> JourneyPlayConfigData::Clone() const {
    return std::make_unique<JourneyPlayConfigData>(_crumbsRootPath, _initialsRootPath, _levelCount);
}

bool JourneyPlayConfigData::CheckAllLevel() {
    bool ok = true;
    for (int week = 0; week < FileCount(); ++week) {
        // CrumbsNewbieCount is the smallest count that is no longer new, so the weekly Crumbs file
        // is loaded here and not the introductory one.
        CheckAndLoadConfig(week, JourneyDefine::CrumbsNewbieCount);
        // A loaded id equals week only if that load succeeded. After a failure the remaining weeks
        // are still loaded, so their load errors are logged too.
        ok = ok && _crumbsFileId == week && _initialFileId == week &&
             _crumbsConfig.LevelsCount() >= JourneyDefine::FileLevelCount &&
             _initialsConfig.LevelsCount() >= JourneyDefine::FileLevelCount;
    }
    // And the introductory file, which needs a record for each of a new player's first Crumbs levels.
    CheckAndLoadConfig(0, 0);
    // The walk replaces the files held before and ends on week 0 with the introductory file; the
    // next GetLevelConfig loads what it needs.
    return ok && _crumbsFileId == FileCount() && _crumbsConfig.LevelsCount() >= JourneyDefine::CrumbsNewbieCount;
}

}  // namespace game
