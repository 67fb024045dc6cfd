#pragma once
// The settings dialog: music, sound, vibration, notifications, language.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class SettingsPage : public GamePage {
    ENGINE_COMPONENT(SettingsPage)
};

}  // namespace game
