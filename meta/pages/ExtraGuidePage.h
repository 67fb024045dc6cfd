#pragma once
// The guide that points at the extra-word jar.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ExtraGuidePage : public GamePage {
    ENGINE_COMPONENT(ExtraGuidePage)
};

}  // namespace game
