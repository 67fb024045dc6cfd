#pragma once
// The top bar: coins and the buttons of the screen below it.
// Its view comes with the page templates; for now the page takes part in the page flow only.
#include "ui/shell/GamePage.h"

namespace game {

class TopPage : public GamePage {
    ENGINE_COMPONENT(TopPage)
};

}  // namespace game
