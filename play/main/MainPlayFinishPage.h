#pragma once
// The level-complete page.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class MainPlayFinishPage : public GamePage {
    ENGINE_COMPONENT(MainPlayFinishPage)
};

}  // namespace game
