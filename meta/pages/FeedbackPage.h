#pragma once
// The feedback form.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class FeedbackPage : public GamePage {
    ENGINE_COMPONENT(FeedbackPage)
};

}  // namespace game
