#pragma once
// Registers the game's pages with the page manager: id, layer and page class.

namespace game {

struct GamePageRegistry {
    static void RegisterAll();
};

}  // namespace game
