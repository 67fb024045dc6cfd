#pragma once
// When the rate-us prompt shows: at the start of main level 8, and of level 28 for players who did not see
// it at 8; never twice at one level, whatever the player did with it.
#include <functional>
#include <vector>

namespace game {

class RateDefine {
public:
    // (The save's rate section is another RateData.)
    struct RateData {
        int Level = 0;
        // None: always.
        std::function<bool()> ShowCondition;
    };
    static const std::vector<RateData>& RateDataList();
};

class RateHandler {
public:
    // Queues the prompt when it is due at the current main level; false when it is not.
    static bool TryShowRateUs();
    static bool IsRateLevel(int level);
    static bool IsRateShowed(int level);
};

}  // namespace game
