#pragma once
// Where a relayout moves an answer line or the tip line, and how far right a line slides in from.
#include "engine/base/Math.h"

namespace game {

struct PosAndSizeInfo {
    engine::Vec3 TargetPos{};
    engine::Vec3 TargetSize{};
    // Horizontal start offset of a slide-in.
    float Offset = 0;
};

}  // namespace game
