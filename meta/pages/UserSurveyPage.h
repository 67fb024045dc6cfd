#pragma once
// The user survey prompt.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class UserSurveyPage : public GamePage {
    ENGINE_COMPONENT(UserSurveyPage)
};

}  // namespace game
