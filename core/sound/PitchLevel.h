#pragma once
// The pitch steps of sound effects; Level5 is the unison.
namespace game {

enum class PitchLevel : int {
    Level1 = 0,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
    Level9,
    Level10,
    Level11,
    Level12,
    Level13,
    Level14,
    Level15,
    Level16,
    Count,
};

}  // namespace game
