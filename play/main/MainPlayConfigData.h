#pragma once
// The main ladder: 6,730 levels in files of 100; past the last level the range from LevelLoopStart repeats.
// One level file is held in memory at a time.
#include <memory>
#include <string>

#include "play/main/MainPlayConfigByte.h"

namespace game {

class StageData;

class MainPlayConfigData {
public:
    static constexpr int LevelLoopStart = 2001;

    MainPlayConfigData(std::string path, int levelCount);

    const std::string& RootPath() const { return _rootPath; }
    int LevelCount() const { return _levelCount; }

    void CheckAndLoadConfig(int levelIndex);
    // None when the level's file is missing or damaged, or holds no usable record for it.
    SinglePlayConfigPtr GetLevelConfig(int levelIndex);
    // The current main level's description.
    SinglePlayConfigPtr GetLevelConfig(const StageData& stageData);
    int GetRealIndex(int levelIndex) const;
    int GetLevelConfigIndex(int levelIndex) const { return levelIndex; }
    bool CheckCurrentFileHasLevel(int levelIndex) const;
    // Loads every file of the ladder in turn; false when any of them failed.
    bool CheckAllLevel();
    void CheckFileLevel() {}
    std::unique_ptr<MainPlayConfigData> Clone() const;

    // File id of a level and its record number in that file.
    int GetFileId(int levelIndex) const;
    int GetRecordIndex(int levelIndex) const;
    // "<root>/main{f}.bytes".
    std::string GetFilePath(int fileId) const;
    int CurrentFileId() const { return _currentFileId; }

private:
    std::string _rootPath;
    int _levelCount;
    int _currentFileId = -1;
    std::unique_ptr<MainPlayConfigByte> _configData;
};

}  // namespace game
