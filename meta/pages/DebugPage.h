#pragma once
// The debug dialog of test builds.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class DebugPage : public GamePage {
    ENGINE_COMPONENT(DebugPage)
};

}  // namespace game
