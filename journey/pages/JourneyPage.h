#pragma once
// The journey map.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page whose Play
// button starts the week's next level.
#include "ui/shell/GamePage.h"

namespace game {

class JourneyPage : public GamePage {
    ENGINE_COMPONENT(JourneyPage)
public:
    void Init() override;
};

}  // namespace game
