#pragma once
// The butterfly scene.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class Butterfly1Page : public GamePage {
    ENGINE_COMPONENT(Butterfly1Page)
};

}  // namespace game
