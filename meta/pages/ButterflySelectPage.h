#pragma once
// The butterfly decoration editor.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflySelectPage : public GamePage {
    ENGINE_COMPONENT(ButterflySelectPage)
};

}  // namespace game
