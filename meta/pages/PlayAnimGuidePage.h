#pragma once
// The guide that shows the box animation of a level.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class PlayAnimGuidePage : public GamePage {
    ENGINE_COMPONENT(PlayAnimGuidePage)
};

}  // namespace game
