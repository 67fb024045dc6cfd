#pragma once
// The hatching of a butterfly.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyHatchesPage : public GamePage {
    ENGINE_COMPONENT(ButterflyHatchesPage)
};

}  // namespace game
