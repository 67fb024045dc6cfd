#pragma once
// The activity entrances of the home areas and the sides they slide in from.
namespace game {

enum class HomeEntranceType { None = 0, Butterfly = 1 };
enum class HomeEntrancePos { Left = 0, Right = 1, Bottom = 2 };

}  // namespace game
