#pragma once
// Weighted random picks over the game's one shared generator (engine::Random::Shared, seedable by tests).
#include <cstdint>
#include <span>
#include <vector>

namespace game {

class RandomUtil {
public:
    // An index with probability proportional to its weight. All weights 0 gives the last index; an empty
    // array gives -1 and a negative weight counts as 0, both with a log line.
    static int GetRandomWeightedIndex(std::span<const int> weights);
    static int GetRandomWeightedIndex(const std::vector<int>& weights) {
        return GetRandomWeightedIndex(std::span<const int>(weights));
    }

    // Over an ascending array: the first index whose value is >= x, or the last index when none is.
    static int BinarySearch(std::span<const int> pre, int x);
    static int BinarySearch(std::span<const int64_t> pre, int64_t x);
};

}  // namespace game
