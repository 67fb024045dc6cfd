#pragma once
// The butterfly help, also shown as a guide.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyHelpPage : public GamePage {
    ENGINE_COMPONENT(ButterflyHelpPage)
};

}  // namespace game
