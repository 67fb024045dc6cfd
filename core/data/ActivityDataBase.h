#pragma once
// A time-limited activity of the meta game: open only inside its window, for players at or past its unlock
// level, and only when the activity's own checks agree. IsOpen is the answer of the last CheckIsOpen; it is
// evaluated on demand and on every new calendar day.
#include <memory>

#include "core/data/ActivityData.h"

namespace game {

class ActivityDataBase {
public:
    virtual ~ActivityDataBase();

    // Subscribes the cross-day and next-level messages, stores the level and builds the window; it does
    // not evaluate: IsOpen stays false until the first CheckIsOpen.
    virtual void Init(int level);
    virtual bool CheckCustom() { return true; }
    // Runs on every evaluation, also when the other checks failed.
    virtual bool FinalCheck(bool /*isOpen*/) { return true; }
    virtual void InitActivityData() = 0;
    virtual void OnCrossDay(int /*day*/) {}
    virtual void OnUpdateForLevel() {}
    virtual void OnCheckFinish() {}
    // Drops the bus subscriptions, so that a released activity is never called again.
    virtual void Release();

    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool open) { _isOpen = open; }
    int Level() const { return _level; }

    void CheckIsOpen();
    bool CheckIsInTime() const;
    bool CheckIsUnlock() const;
    engine::DateTime GetActivityOpenTime() const;
    engine::DateTime GetActivityCloseTime() const;
    void OnCrossDayCheck(int day);
    // Stores the level only: reaching the unlock level opens the activity at the next evaluation.
    void UpdateForLevel(int level);

protected:
    std::unique_ptr<ActivityData> _activityData;
    int _level = 0;

private:
    bool _isOpen = false;
    bool _subscribed = false;
};

}  // namespace game
