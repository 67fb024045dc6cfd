#pragma once
// The guide before the tracking-permission request: Continue closes it, and once it has hidden the request
// is made. No backdrop close, no back key. Nothing in the game opens it on this platform.
#include "ui/shell/GamePage.h"

namespace game {

class AttGuideUI;

class AttGuidePage : public GamePage {
    ENGINE_COMPONENT(AttGuidePage)
public:
    void Init() override;
    void LocaleTranslate() override;
    bool OnBack() override { return false; }
    // The page has finished hiding, with or without its animation.
    void Clear() override;

private:
    AttGuideUI* _ui = nullptr;
};

}  // namespace game
