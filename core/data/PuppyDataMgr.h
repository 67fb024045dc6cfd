#pragma once
// The puppy's day counters: levels completed today and the count at which it last spoke.

namespace game {

class PuppyDataMgr {
public:
    ~PuppyDataMgr();

    int TodayLevelCount() const;
    int TodayBarkedLevelCount() const;
    void SetTodayBarkedLevelCount(int count);

    void PreInit() {}
    // Counts completed main and journey levels; a new day (seen at start) resets the counters.
    void Init();
    void Release();
    void CheckPuppyCrossDay();
    void OnMoveNextLevel(int level);

private:
    bool _subscribed = false;
};

}  // namespace game
