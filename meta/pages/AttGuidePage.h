#pragma once
// The guide before the tracking-permission request.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class AttGuidePage : public GamePage {
    ENGINE_COMPONENT(AttGuidePage)
};

}  // namespace game
