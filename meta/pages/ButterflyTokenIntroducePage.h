#pragma once
// The guide that introduces butterfly tokens.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyTokenIntroducePage : public GamePage {
    ENGINE_COMPONENT(ButterflyTokenIntroducePage)
};

}  // namespace game
