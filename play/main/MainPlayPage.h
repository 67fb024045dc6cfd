#pragma once
// The main level's play screen. Its view comes with the page templates; for now the page takes part in
// the page flow only (created hidden at start-up).
#include "ui/shell/GamePage.h"

namespace game {

class MainPlayPage : public GamePage {
    ENGINE_COMPONENT(MainPlayPage)
};

}  // namespace game
