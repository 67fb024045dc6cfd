#pragma once
// The bottom navigation bar of the home screens.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class HomeNavigationPage : public GamePage {
    ENGINE_COMPONENT(HomeNavigationPage)
};

}  // namespace game
