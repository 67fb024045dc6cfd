#pragma once
// The open argument of the journey pages; the page manager only passes it through.
#include "ui/framework/UIType.h"

namespace game {

class JourneyArg : public PageArg {
public:
    bool IsFromHome = false;
    // The map is opened after a finished level.
    bool IsFinishLevel = false;
};

}  // namespace game
