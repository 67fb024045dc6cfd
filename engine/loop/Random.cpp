/*
 * Draws uniform integers and floats from 32-bit engine output; the integer range excludes max,
 * while the float range can reach it.
 */
#include "engine/loop/Random.h"

#include <chrono>

namespace engine {

int Random::Range(int min, int max) {
    // An empty or reversed range returns min without advancing the engine.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = static_cast<uint32_t>(_engine());
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
    // Dividing by the largest 32-bit value makes unit run from 0 to 1 inclusive.
    const double unit = static_cast<uint32_t>(_engine()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

Random& Random::Shared() {
    static Random shared(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return shared;
}

}  // namespace engine
