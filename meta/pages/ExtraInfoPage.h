#pragma once
// The extra-words dialog: the level's extra words and their coin reward.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ExtraInfoPage : public GamePage {
    ENGINE_COMPONENT(ExtraInfoPage)
};

}  // namespace game
