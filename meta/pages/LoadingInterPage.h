#pragma once
// The short page shown before a level-end interstitial.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class LoadingInterPage : public GamePage {
    ENGINE_COMPONENT(LoadingInterPage)
};

}  // namespace game
