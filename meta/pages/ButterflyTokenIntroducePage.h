#pragma once
// The guide that introduces butterfly tokens.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyTokenIntroducePage : public GamePage {
    ENGINE_COMPONENT(ButterflyTokenIntroducePage)
public:
    // Its content plays the token guide's animator, not the page clips: no show animation of its own.
    void Init() override {
        GamePage::Init();
        IsShowAnim = false;
    }
};

}  // namespace game
