#pragma once
// The puppy's daily reward dialog.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class PuppyDailyRewardPage : public GamePage {
    ENGINE_COMPONENT(PuppyDailyRewardPage)
};

}  // namespace game
