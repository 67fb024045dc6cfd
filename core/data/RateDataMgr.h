#pragma once
// The rate-us prompt's history: the main levels at which it was shown, in the rate section of the save.
#include <vector>

namespace game {

class RateDataMgr {
public:
    void Init() {}
    void Release() {}

    const std::vector<int>& ShowedLevel() const;
    void SetShowRate(int level);
};

}  // namespace game
