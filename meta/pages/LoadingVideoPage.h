#pragma once
// The page that waits for a rewarded video and shows it.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class LoadingVideoPage : public GamePage {
    ENGINE_COMPONENT(LoadingVideoPage)
};

}  // namespace game
