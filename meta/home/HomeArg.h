#pragma once
// The home page's open argument: the page the player comes from.
#include "ui/framework/UIType.h"

namespace game {

class HomeArg : public PageArg {
public:
    HomeArg() = default;
    explicit HomeArg(const UIType& from) : From(&from) {}
    const UIType* From = nullptr;
};

}  // namespace game
