/*
 * Picks an index by weight: it builds running sums, draws a number from 1 to the total and
 * binary-searches for the first sum that reaches it. One search template serves both the draw and
 * the public overloads.
 */
#include "core/RandomUtil.h"

#include <limits>

#include "core/D.h"
#include "engine/loop/Random.h"

namespace game {
namespace {

template <class T>
int Search(std::span<const T> pre, T x) {
    if (pre.empty()) return -1;
    size_t lo = 0, hi = pre.size() - 1;
    // The answer stays within lo to hi. As hi starts at the last index, an x above all values ends
    // there.
    while (hi > lo) {
        size_t mid = lo + (hi - lo) / 2;
        if (pre[mid] < x) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return static_cast<int>(lo);
}

}  // namespace

int RandomUtil::BinarySearch(std::span<const int> pre, int x) {
    return Search(pre, x);
}
int RandomUtil::BinarySearch(std::span<const int64_t> pre, int64_t x) {
    return Search(pre, x);
}

// Weights {2, 0, 3} give sums {2, 2, 5}: draws 1 and 2 pick index 0, draws 3 to 5 pick index 2.
// Index 1 is never the first to reach a draw.
int RandomUtil::GetRandomWeightedIndex(std::span<const int> weights) {
    if (weights.empty()) {
        D::Error("[RandomUtil] GetRandomWeightedIndex weights are empty");
        return -1;
    }
    // Running sums in 64 bits so that large weights cannot overflow; small tables stay on the stack.
    constexpr size_t kInline = 32;
    int64_t inlineSums[kInline];
    std::vector<int64_t> heapSums;
    int64_t* pre = inlineSums;
    if (weights.size() > kInline) {
        heapSums.resize(weights.size());
        pre = heapSums.data();
    }
    int64_t total = 0;
    bool negative = false;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] < 0) negative = true;
        total += weights[i] < 0 ? 0 : weights[i];
        pre[i] = total;
    }
    if (negative) D::Error("[RandomUtil] GetRandomWeightedIndex negative weight counted as 0");

    engine::Random& random = engine::Random::Shared();
    // Stays 1 when the total is 0; no sum reaches it, so the search ends at the last index.
    int64_t x = 1;
    // Here total + 1 would not fit in an int, so two draws are joined into 64 bits instead.
    if (total >= std::numeric_limits<int>::max()) {
        const uint64_t wide = (static_cast<uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
        x = 1 + static_cast<int64_t>(wide % static_cast<uint64_t>(total));
    } else if (total > 0) {
        x = random.Range(1, static_cast<int>(total) + 1);
    }
    return Search(std::span<const int64_t>(pre, weights.size()), x);
}

}  // namespace game
