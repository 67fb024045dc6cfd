#pragma once
// The first level's guide that shows how to drag a word.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class NewbieGuidePage : public GamePage {
    ENGINE_COMPONENT(NewbieGuidePage)
};

}  // namespace game
