#pragma once
// Chooses the level files of a journey week and the record of a journey level. A week alternates Crumbs
// (odd levels) and Initials (even levels) and reads 25 records of each kind from file week mod 6; the first
// five Crumbs levels a player ever starts come from the introductory Crumbs file 6 instead.
#include <memory>
#include <optional>
#include <string>

#include "journey/JourneyPlayConfigByte.h"
#include "journey/SingleJourneyConfig.h"

namespace game {

class JourneyPlayConfigData {
public:
    JourneyPlayConfigData(std::string crumbsPath, std::string initialsPath, int levelCount);

    const std::string& CrumbsRootPath() const { return _crumbsRootPath; }
    const std::string& InitialsRootPath() const { return _initialsRootPath; }

    static bool IsNewbieCrumbs(int crumbsCount);
    // -1 (no file) for a negative week.
    int GetInitialsFileId(int weekIndex) const;
    int GetCrumbsFileId(int weekIndex, int crumbsCount) const;
    // Loads the week's files that are not loaded yet. A file that fails leaves its kind without records and is
    // tried again at the next look-up.
    void CheckAndLoadConfig(int weekIndex, int playCrumbsCount);
    // The level's record, checked; none (logged) for a level outside 1..50, a negative Crumbs count, a file
    // without that record or a record that cannot be played.
    std::optional<SingleJourneyConfig> GetLevelConfig(int weekIndex, int levelIndex, int playCrumbsCount);
    std::unique_ptr<JourneyPlayConfigData> Clone() const;
    // Loads every file of both kinds once (the introductory one too); false when any of them failed or holds
    // fewer records than its use needs.
    bool CheckAllLevel();
    void CheckFileLevel() {}

    int CrumbsFileId() const { return _crumbsFileId; }
    int InitialsFileId() const { return _initialFileId; }
    // Asset paths of the files.
    std::string CrumbsFilePath(int fileId) const;
    std::string InitialsFilePath(int fileId) const;

private:
    int FileCount() const;

    std::string _crumbsRootPath;
    std::string _initialsRootPath;
    int _levelCount;
    int _crumbsFileId = -1;
    int _initialFileId = -1;
    JourneyPlayConfigCrumbsByte _crumbsConfig;
    JourneyPlayConfigInitialsByte _initialsConfig;
};

}  // namespace game
