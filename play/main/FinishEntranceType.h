#pragma once
// The kinds of activity entrance on the level-finish screens.
namespace game {

enum class FinishEntranceType : int { None = 0, Butterfly = 1 };

}  // namespace game
