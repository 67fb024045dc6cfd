#pragma once
// The rate-us prompt.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class RateUsPage : public GamePage {
    ENGINE_COMPONENT(RateUsPage)
};

}  // namespace game
