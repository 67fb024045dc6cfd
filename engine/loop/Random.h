#pragma once
// Seedable random numbers. The range mapping is our own over mt19937, whose output the standard fixes,
// so a seed gives the same numbers with every standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : _engine(seed) {}
    void Seed(uint32_t seed) { _engine.seed(seed); }

    // [min, max) for integers; min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1] both ends included.
    float Value() { return Range(0.0f, 1.0f); }
    uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }

    // The one generator the game shares (seeded from the clock at start; tests reseed it).
    static Random& Shared();

private:
    std::mt19937 _engine;
};

}  // namespace engine
