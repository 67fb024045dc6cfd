#pragma once
// Sends the level-end check to the handler of the mode in play.

namespace game {

class PlayHandler {
public:
    // The current screen is the main play screen.
    static bool IsMainPlay();
    static void CheckGameEnd();
};

}  // namespace game
