#pragma once
// The count of finished levels of both modes.

namespace game {

class AnalyzeDataMgr {
public:
    int TotalLevelFinished() const;
    void SetTotalLevelFinished(int count);
    // Called at the end of every main and journey level.
    void UpdateTotalLevelFinished() { SetTotalLevelFinished(TotalLevelFinished() + 1); }

    void Init() {}
    void Release() {}
};

}  // namespace game
