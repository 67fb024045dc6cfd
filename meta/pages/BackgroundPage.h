#pragma once
// The background behind every screen; it plays the opening transition when the game starts.
// Its view comes with the page templates; for now the page takes part in the page flow only.
#include "ui/shell/GamePage.h"

namespace game {

class BackgroundPage : public GamePage {
    ENGINE_COMPONENT(BackgroundPage)
};

}  // namespace game
