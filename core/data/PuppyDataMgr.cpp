/*
 * Keeps two day counters in the save, levels completed and levels barked at, and a map of the live
 * puppy widgets. Init subscribes to the main and journey level messages, which feed one shared
 * counter, then zeroes both counters if the date has changed. The map holds plain pointers it does
 * not own, so a widget must be taken out with RemovePuppy before it is destroyed.
 */
#include "core/data/PuppyDataMgr.h"

#include "core/D.h"
#include "core/Messager.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Clock.h"

namespace game {

PuppyDataMgr::~PuppyDataMgr() {
    Release();
}

int PuppyDataMgr::TodayLevelCount() const {
    return Store().Play->TodayLevelCount;
}
int PuppyDataMgr::TodayBarkedLevelCount() const {
    return Store().PuppyReward->TodayBarkedLevelCount;
}
void PuppyDataMgr::SetTodayBarkedLevelCount(int count) {
    Store().PuppyReward->TodayBarkedLevelCount = count;
}

engine::DateTime PuppyDataMgr::TimeOfLastEnterHomePage() const {
    return Store().PuppyReward->TimeOfLastEnterHomePage;
}
void PuppyDataMgr::SetTimeOfLastEnterHome(engine::DateTime time) {
    Store().PuppyReward->TimeOfLastEnterHomePage = time;
}

void PuppyDataMgr::AddPuppy(int puppyId, PuppyController* puppyController) {
    if (!_puppyDic.emplace(puppyId, puppyController).second)
        D::Error("[PuppyDataMgr] puppy {0} already exist.", puppyId);
}

void PuppyDataMgr::RemovePuppy(int puppyId) {
    if (_puppyDic.erase(puppyId) == 0) D::Error("[PuppyDataMgr] puppy {0} not exist.", puppyId);
}

bool PuppyDataMgr::TryGetPuppy(int puppyId, PuppyController*& puppy) const {
    // The output is written in both cases, and an id stored with a null pointer counts as not
    // found.
    auto it = _puppyDic.find(puppyId);
    puppy = it == _puppyDic.end() ? nullptr : it->second;
    return puppy != nullptr;
}

void PuppyDataMgr::Init() {
    // Guards against a second Init, which could otherwise subscribe twice and count each level
    // double.
    if (!_subscribed) {
        Messager::Add(MessageCmd::MoveNextLevel, this, &PuppyDataMgr::OnMoveNextLevel);
        Messager::Add(MessageCmd::JourneyMoveNextLevel, this, &PuppyDataMgr::OnMoveNextLevel);
        _subscribed = true;
    }
    CheckPuppyCrossDay();
}

void PuppyDataMgr::Release() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::MoveNextLevel, this, &PuppyDataMgr::OnMoveNextLevel);
    Messager::Remove(MessageCmd::JourneyMoveNextLevel, this, &PuppyDataMgr::OnMoveNextLevel);
    _subscribed = false;
}

void PuppyDataMgr::CheckPuppyCrossDay() {
    engine::DateTime now = engine::Clock::Now();
    PlayData& play = *Store().Play;
    // Compares calendar dates, not elapsed hours: 23:59 to 00:01 resets the counters, 00:01 to
    // 23:59 does not. A clock set back to an earlier date resets them too.
    if (play.TimeOfLastSessionForPuppy.Date() == now.Date()) return;
    play.TimeOfLastSessionForPuppy = now;
    Store().PuppyReward->TodayBarkedLevelCount = 0;
    play.TodayLevelCount = 0;
}

void PuppyDataMgr::OnMoveNextLevel(int /*level*/) {
    Store().Play->TodayLevelCount += 1;
}

}  // namespace game
