#pragma once
// The out-of-coins offer: free coins for a video.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class FreeCoinsPage : public GamePage {
    ENGINE_COMPONENT(FreeCoinsPage)
};

}  // namespace game
