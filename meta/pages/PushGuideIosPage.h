#pragma once
// The guide that explains how to allow notifications in the system settings.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class PushGuideIosPage : public GamePage {
    ENGINE_COMPONENT(PushGuideIosPage)
};

}  // namespace game
