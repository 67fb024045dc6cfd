#pragma once
// The feedback form that follows a low rating.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class RateUsFeedbackPage : public GamePage {
    ENGINE_COMPONENT(RateUsFeedbackPage)
};

}  // namespace game
