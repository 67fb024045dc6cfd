#pragma once
// The dictionary dialog with the meanings of found words.
// Its view and behaviour come with its own feature; until then it opens and closes as a game page.
#include "ui/shell/GamePage.h"

namespace game {

class GameDictionaryPage : public GamePage {
    ENGINE_COMPONENT(GameDictionaryPage)
};

}  // namespace game
