#pragma once
// The journey level's play screen.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class JourneyPlayPage : public GamePage {
    ENGINE_COMPONENT(JourneyPlayPage)
};

}  // namespace game
