#pragma once
// The butterfly scenes. None stands for all scenes together in the collection's queries.
namespace game {

enum class ButterFlySpectacle { None = 0, First = 1, ToBeContinued = 2 };

// The first-upgrade guide's steps.
enum class ButterFlyRatingGuideStep { Upgrade2 = 0, Upgrade3 = 1, End = 2 };

}  // namespace game
