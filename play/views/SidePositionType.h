#pragma once
// Which half of the side bar an item belongs to (set in the item's template).
namespace game {

enum class SidePositionType : int { None = 0, Left = 1, Right = 2 };

}  // namespace game
