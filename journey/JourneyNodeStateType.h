#pragma once
// Where one node of the journey map stands in the week.
namespace game {

enum class JourneyNodeStateType { None = 0, Finished = 1, InProgress = 2, Locked = 3 };

}  // namespace game
