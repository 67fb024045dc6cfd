#pragma once
// The first-upgrade dialog of the butterfly collection.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyUpgradeRatingPage : public GamePage {
    ENGINE_COMPONENT(ButterflyUpgradeRatingPage)
};

}  // namespace game
