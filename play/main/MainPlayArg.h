#pragma once
// How the main play page is opened: from the home screen or not (the music starts a second later then).
#include "ui/framework/PageArg.h"

namespace game {

class MainPlayArg : public PageArg {
public:
    MainPlayArg() = default;
    explicit MainPlayArg(bool isFromHome) : IsFromHome(isFromHome) {}
    bool IsFromHome = false;
};

}  // namespace game
