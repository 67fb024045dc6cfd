#pragma once
// The guide that introduces the firework prop.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class FireworkGuidePage : public GamePage {
    ENGINE_COMPONENT(FireworkGuidePage)
};

}  // namespace game
