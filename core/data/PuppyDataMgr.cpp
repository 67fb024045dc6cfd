#include "core/data/PuppyDataMgr.h"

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

void PuppyDataMgr::Init() {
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
    if (play.TimeOfLastSessionForPuppy.Date() == now.Date()) return;
    play.TimeOfLastSessionForPuppy = now;
    Store().PuppyReward->TodayBarkedLevelCount = 0;
    play.TodayLevelCount = 0;
}

void PuppyDataMgr::OnMoveNextLevel(int /*level*/) {
    Store().Play->TodayLevelCount += 1;
}

}  // namespace game
