#pragma once
// The shop offer: coins for a video.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ShopVideoPage : public GamePage {
    ENGINE_COMPONENT(ShopVideoPage)
};

}  // namespace game
