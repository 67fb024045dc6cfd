/*
 * Creates the single permission manager and records the tracker's answer to a click. Init makes
 * the tracker, so it has to run before OnClick.
 */
#include "platform/privacy/AdTrackerMgr.h"

namespace game {

AdTrackerMgr* AdTrackerMgr::Create() {
    Release();
    Inst = new AdTrackerMgr();
    Inst->Init();
    return Inst;
}

void AdTrackerMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void AdTrackerMgr::Init() {
    _tracker = std::make_unique<FakeAdTracker>();
    _tracker->Init();
}

engine::Routine AdTrackerMgr::TryShowAttGuide() { co_return; }

void AdTrackerMgr::OnClick(std::function<void(EATTStatus)> callback) {
    _tracker->ShowATT([this, callback = std::move(callback)](EATTStatus status) {
        // The caller's callback runs first, so inside it Status and IsClick still show the earlier
        // state.
        if (callback) callback(status);
        StatusCallback(status);
    });
}

void AdTrackerMgr::StatusCallback(EATTStatus status) {
    _isClick = true;
    Status = status;
}

}  // namespace game
