#pragma once

namespace game {

// The screen the player is on; kept in memory only.
enum class GameScr { Home = 0, Play = 1, PlayFinish = 2, Journey = 3, JourneyPlay = 4 };

}  // namespace game
