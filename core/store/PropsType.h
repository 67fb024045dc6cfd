#pragma once
// The props of the meta game.
namespace game {

enum class PropsType : int {
    None = 0,
    Shuffle = 1,
    Coin = 2,
    Hint = 3,
    Firework = 4,
};

}  // namespace game
