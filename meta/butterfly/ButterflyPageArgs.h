#pragma once
// Open arguments of the butterfly pop-ups the rules open.
#include "ui/framework/PageArg.h"

namespace game {

class ButterflyHelpArg : public PageArg {
public:
    explicit ButterflyHelpArg(bool isFromGuide) : IsFromGuide(isFromGuide) {}
    bool IsFromGuide = false;
};

class ButterflyUpgradeRatingArg : public PageArg {
public:
    explicit ButterflyUpgradeRatingArg(int index) : butterflyIndex(index) {}
    int butterflyIndex = 0;
};

}  // namespace game
