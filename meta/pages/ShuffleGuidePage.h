#pragma once
// The guide that introduces the shuffle prop.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ShuffleGuidePage : public GamePage {
    ENGINE_COMPONENT(ShuffleGuidePage)
};

}  // namespace game
