#pragma once
// The two home areas outside play: the main ladder's home page and the journey map.
namespace game {

enum class HomeType { None = 0, Home = 1, Journey = 2 };

}  // namespace game
