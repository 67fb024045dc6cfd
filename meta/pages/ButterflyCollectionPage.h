#pragma once
// The butterfly collection.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyCollectionPage : public GamePage {
    ENGINE_COMPONENT(ButterflyCollectionPage)
};

}  // namespace game
