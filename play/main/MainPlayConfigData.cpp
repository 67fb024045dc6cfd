/*
 * Maps a level number to a record of a level file in two steps: GetRealIndex folds numbers past
 * the last level back into the repeating range, then GetFileId and GetRecordIndex split the result
 * into a file and a place in it. GetLevelConfig loads that file first if another one is in memory,
 * so jumping between files costs a load each time.
 */
#include "play/main/MainPlayConfigData.h"

#include <fmt/format.h>

#include "play/main/MainPlayDefine.h"
#include "play/main/StageData.h"

namespace game {

MainPlayConfigData::MainPlayConfigData(std::string path, int levelCount)
    : _rootPath(std::move(path)), _levelCount(levelCount), _configData(std::make_unique<MainPlayConfigByte>()) {}

// With 6,730 levels the range is 6730 - 2000 = 4730 long: level 6731 gives over = 0 and plays
// 2001, level 11460 gives 4729 and plays 6730, level 11461 starts at 2001 again.
int MainPlayConfigData::GetRealIndex(int levelIndex) const {
    if (levelIndex <= _levelCount) return levelIndex;
    const int loop = _levelCount - (LevelLoopStart - 1);
    // A ladder too short to have a repeating range has nothing to give past its end.
    if (loop <= 0) return _levelCount;
    const long long over = static_cast<long long>(levelIndex) - _levelCount - 1;
    return static_cast<int>(over % loop) + LevelLoopStart;
}

int MainPlayConfigData::GetFileId(int levelIndex) const {
    const int r = GetRealIndex(levelIndex);
    return r >= 1 ? (r - 1) / MainPlayDefine::FileLevelCount : -1;
}

// Counts from 0: with files of 100, level 101 is in file 1 and gives 101 - 100 - 1 = 0. The result
// means nothing when GetFileId is -1, so test that first.
int MainPlayConfigData::GetRecordIndex(int levelIndex) const {
    const int r = GetRealIndex(levelIndex);
    return r - MainPlayDefine::FileLevelCount * GetFileId(levelIndex) - 1;
}

std::string MainPlayConfigData::GetFilePath(int fileId) const {
    return _rootPath + "/" + fmt::format(fmt::runtime(MainPlayDefine::MainPlayLevelName), fileId);
}

void MainPlayConfigData::CheckAndLoadConfig(int levelIndex) {
    const int f = GetFileId(levelIndex);
    if (f == _currentFileId) return;
    _currentFileId = f;
    if (f < 0 || !_configData->LoadLevelConfig(GetFilePath(f))) {
        // Never serve another file's records under this file's id; the next ask tries the file again.
        _configData = std::make_unique<MainPlayConfigByte>();
        _currentFileId = -1;
    }
}

SinglePlayConfigPtr MainPlayConfigData::GetLevelConfig(int levelIndex) {
    CheckAndLoadConfig(levelIndex);
    if (_currentFileId < 0 || _currentFileId != GetFileId(levelIndex)) return nullptr;
    return _configData->GetLevelConfig(GetRecordIndex(levelIndex));
}

SinglePlayConfigPtr MainPlayConfigData::GetLevelConfig(const StageData& stageData) {
    return GetLevelConfig(stageData.LevelIndex());
}

bool MainPlayConfigData::CheckCurrentFileHasLevel(int levelIndex) const {
    return _currentFileId >= 0 && GetFileId(levelIndex) == _currentFileId;
}

bool MainPlayConfigData::CheckAllLevel() {
    bool ok = true;
    // Steps from the first level of one file to the first of the next, which also reaches a
    // shorter last file.
    for (int level = 1; level <= _levelCount; level += MainPlayDefine::FileLevelCount) {
        CheckAndLoadConfig(level);
        ok = ok && CheckCurrentFileHasLevel(level);
    }
    return ok;
}

std::unique_ptr<MainPlayConfigData> MainPlayConfigData::Clone() const {
    return std::make_unique<MainPlayConfigData>(_rootPath, _levelCount);
}

}  // namespace game
