#pragma once
// The guide that introduces the hint prop.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class HintGuidePage : public GamePage {
    ENGINE_COMPONENT(HintGuidePage)
};

}  // namespace game
