/*
 * Keeps the open state of an activity and the events that refresh it. Init subscribes and lets the
 * subclass build the window; CheckIsOpen then combines the subclass's checks with the window and
 * the level. A new day re-evaluates before the subclass hears of it, while a level change only
 * stores the number.
 */
#include "core/data/ActivityDataBase.h"

#include "core/D.h"
#include "core/Messager.h"
#include "engine/loop/Clock.h"

namespace game {

namespace {
constexpr const char* NoWindow = "[ActivityDataBase] _activityData is null ";
}

// By this point the derived part is gone, so the call reaches this class's Release and not an
// override.
ActivityDataBase::~ActivityDataBase() {
    Release();
}

void ActivityDataBase::Init(int level) {
    // A repeated Init keeps the one subscription but still refreshes the level and the window.
    if (!_subscribed) {
        Messager::Add(MessageCmd::OnCrossDay, this, &ActivityDataBase::OnCrossDayCheck);
        Messager::Add(MessageCmd::MoveNextLevel, this, &ActivityDataBase::UpdateForLevel);
        _subscribed = true;
    }
    _level = level;
    InitActivityData();
}

void ActivityDataBase::Release() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::OnCrossDay, this, &ActivityDataBase::OnCrossDayCheck);
    Messager::Remove(MessageCmd::MoveNextLevel, this, &ActivityDataBase::UpdateForLevel);
    _subscribed = false;
}

void ActivityDataBase::CheckIsOpen() {
    // All three run every time, in this order, and the final check sees the result even when it is false.
    const bool custom = CheckCustom();
    const bool inTime = CheckIsInTime();
    const bool unlocked = CheckIsUnlock();
    const bool open = custom && inTime && unlocked;
    const bool final = FinalCheck(open);
    // FinalCheck can veto but not open: true from it with open false still gives false.
    _isOpen = final && open;
    OnCheckFinish();
}

bool ActivityDataBase::CheckIsInTime() const {
    if (!_activityData) {
        D::Error(NoWindow);
        return false;
    }
    return _activityData->CheckIsInTime();
}

bool ActivityDataBase::CheckIsUnlock() const {
    return _activityData && _level >= _activityData->UnlockLevel;
}

engine::DateTime ActivityDataBase::GetActivityOpenTime() const {
    if (!_activityData) {
        D::Error(NoWindow);
        return engine::Clock::Now();
    }
    return _activityData->GetActivityOpenTime();
}

engine::DateTime ActivityDataBase::GetActivityCloseTime() const {
    if (!_activityData) {
        D::Error(NoWindow);
        // Without a window the close time is the far end of time, not now.
        return engine::DateTime::MaxValue();
    }
    return _activityData->GetActivityCloseTime();
}

void ActivityDataBase::OnCrossDayCheck(int day) {
    CheckIsOpen();
    OnCrossDay(day);
}

void ActivityDataBase::UpdateForLevel(int level) {
    _level = level;
    OnUpdateForLevel();
}

}  // namespace game
