#include "platform/support/AIHelpMgr.h"

namespace game {

AIHelpMgr* AIHelpMgr::Create() {
    Release();
    Inst = new AIHelpMgr();
    return Inst;
}

void AIHelpMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void AIHelpMgr::TryGameBeginInit() {}

void AIHelpMgr::Init(bool /*isDebug*/) {
    if (_isInit) return;
    _isInit = true;
}

void AIHelpMgr::Update() {}

}  // namespace game
