#pragma once
// The home areas: the home page and the journey map.
namespace game {

enum class HomeType : int { None = 0, Home = 1, Journey = 2 };

}  // namespace game
