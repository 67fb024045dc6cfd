#pragma once
// The guide that points at a chrysalis ready to hatch.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyHatchGuidePage : public GamePage {
    ENGINE_COMPONENT(ButterflyHatchGuidePage)
};

}  // namespace game
