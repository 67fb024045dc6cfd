#pragma once
// The two colours of one colour set.
namespace game {

enum class ColorIndex : int {
    Color01 = 0,
    Color02 = 1,
};

}  // namespace game
