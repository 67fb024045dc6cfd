#pragma once
// The dialog that asks whether to leave the game.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class QuitGamePage : public GamePage {
    ENGINE_COMPONENT(QuitGamePage)
};

}  // namespace game
