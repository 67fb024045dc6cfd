#pragma once
// The game's back priorities; every game page has Normal.
#include "ui/framework/BaseBackPriority.h"

namespace game {

class BackPriority : public BaseBackPriority {
public:
    static const BackPriority &Normal, &Top;

private:
    friend struct BackPriorityValues;
    using BaseBackPriority::BaseBackPriority;
};

}  // namespace game
