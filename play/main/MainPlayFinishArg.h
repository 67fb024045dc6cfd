#pragma once
// How the level-complete page is opened: the page the player came from (the main play page when none).
#include "ui/framework/PageArg.h"
#include "ui/framework/UIType.h"

namespace game {

class MainPlayFinishArg : public PageArg {
public:
    MainPlayFinishArg() = default;
    explicit MainPlayFinishArg(const UIType& from) : From(&from) {}
    const UIType* From = nullptr;
};

}  // namespace game
