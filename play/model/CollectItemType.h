#pragma once
// What a letter box carries instead of (or besides) its letter.
namespace game {

enum class CollectItemType : int {
    None = 0,
    Underline = 1,
    Bonus = 2,
    Chrysalis = 3,
};

}  // namespace game
