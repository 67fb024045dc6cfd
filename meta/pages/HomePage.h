#pragma once
// The home screen.
// Its view comes with the page templates; for now the page takes part in the page flow only.
#include "ui/shell/GamePage.h"

namespace game {

class HomePage : public GamePage {
    ENGINE_COMPONENT(HomePage)
};

}  // namespace game
