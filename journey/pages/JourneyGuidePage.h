#pragma once
// The journey map's guide.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class JourneyGuidePage : public GamePage {
    ENGINE_COMPONENT(JourneyGuidePage)
};

}  // namespace game
