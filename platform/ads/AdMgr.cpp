#include "platform/ads/AdMgr.h"

namespace game {

AdMgr* AdMgr::Create(bool isDebug, engine::DateTime installTime) {
    Release();
    Inst = new AdMgr();
    Inst->Init(isDebug, installTime);
    return Inst;
}

void AdMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void AdMgr::Init(bool /*isDebug*/, engine::DateTime /*installTime*/) {}

void AdMgr::SetBannerAllowed(bool allowed) {
    _isBannerAllowed = allowed;
}

}  // namespace game
