#pragma once
// Pitch multipliers by PitchLevel: equal-tempered steps of a major scale around the unison of Level5.
#include <array>

namespace game {

class SoundDefine {
public:
    static constexpr std::array<float, 16> PitchLevels = {0.667f, 0.749f, 0.84f,  0.943f, 1.0f,   1.122f,
                                                          1.259f, 1.335f, 1.498f, 1.682f, 1.888f, 2.0f,
                                                          2.244f, 2.519f, 2.669f, 2.996f};
};

}  // namespace game
