#pragma once
// A linear move of one float over a time; what volume fades need until they run on tweens.
#include <algorithm>

namespace engine {

struct FloatRamp {
    float from = 0;
    float to = 0;
    float duration = 0;
    float elapsed = 0;
    bool active = false;

    void Start(float start, float target, float seconds) {
        from = start;
        to = target;
        duration = std::max(seconds, 0.0f);
        elapsed = 0;
        active = true;
    }
    // Advances and returns the value; the last step lands exactly on the target.
    float Step(float dt) {
        elapsed += std::max(dt, 0.0f);
        if (elapsed >= duration) {
            active = false;
            return to;
        }
        return from + (to - from) * (elapsed / duration);
    }
};

}  // namespace engine
