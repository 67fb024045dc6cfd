#pragma once
// The puppy's data: the live puppy widgets by id, the day counters that pace its level-start line, the
// once-a-run welcome flag and the pending half-daily reward.
#include <map>

#include "engine/base/DateTime.h"

namespace game {

class PuppyController;

class PuppyDataMgr {
public:
    // The home background's puppy.
    static constexpr int HomePuppyId = 1;

    ~PuppyDataMgr();

    int TodayLevelCount() const;
    int TodayBarkedLevelCount() const;
    void SetTodayBarkedLevelCount(int count);
    // When the last puppy reward fell due (local clock).
    engine::DateTime TimeOfLastEnterHomePage() const;
    void SetTimeOfLastEnterHome(engine::DateTime time);

    // Memory only: the welcome line was spoken in this run; a reward waits to be claimed.
    bool IsBarkedThisSession() const { return _isBarkedThisSession; }
    void SetIsBarkedThisSession(bool barked) { _isBarkedThisSession = barked; }
    bool HasPuppyDailyReward() const { return _hasPuppyDailyReward; }
    void SetHasPuppyDailyReward(bool has) { _hasPuppyDailyReward = has; }

    // An id already present keeps its first widget.
    void AddPuppy(int puppyId, PuppyController* puppyController);
    void RemovePuppy(int puppyId);
    bool TryGetPuppy(int puppyId, PuppyController*& puppy) const;

    void PreInit() {}
    // Counts completed main and journey levels; a new day (seen at start) resets the counters.
    void Init();
    void Release();
    void CheckPuppyCrossDay();
    void OnMoveNextLevel(int level);

private:
    bool _subscribed = false;
    bool _isBarkedThisSession = false;
    bool _hasPuppyDailyReward = false;
    std::map<int, PuppyController*> _puppyDic;
};

}  // namespace game
