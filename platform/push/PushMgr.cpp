#include "platform/push/PushMgr.h"

namespace game {

PushMgr* PushMgr::Create(bool isDebug, bool isActive) {
    Release();
    Inst = new PushMgr();
    Inst->Init(isDebug, isActive);
    return Inst;
}

void PushMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void PushMgr::Init(bool /*isDebug*/, bool isActive) {
    _isActive = isActive;
}

void PushMgr::ScheduleAllNotify(bool forceHasReward) {
    if (!_isActive) return;
    HasForceReward = forceHasReward;
}

void PushMgr::SetPushActive(bool active) {
    _isActive = active;
}

bool PushMgr::IsPermissionEnabled() {
    return false;
}

void PushMgr::TryShowPushPermission() {}

}  // namespace game
