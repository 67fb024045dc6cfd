#pragma once
// How the home page is opened: which page the player came from.
#include "ui/framework/PageArg.h"
#include "ui/framework/UIType.h"

namespace game {

class HomeArg : public PageArg {
public:
    HomeArg() = default;
    explicit HomeArg(const UIType& from) : From(&from) {}
    const UIType* From = nullptr;
};

}  // namespace game
