#pragma once
// The claim dialog after a rewarded video.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class RewardPage : public GamePage {
    ENGINE_COMPONENT(RewardPage)
};

}  // namespace game
