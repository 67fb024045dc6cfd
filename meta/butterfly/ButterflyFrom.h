#pragma once
// Where the butterfly scene was opened from, and the scene page's open argument.
#include "ui/framework/PageArg.h"

namespace game {

enum class ButterflyFrom { None = 0, Home = 1, MainPlayFinish = 2, DeepLink = 3, Journey = 4 };

class BaseButterflyArg : public PageArg {
public:
    BaseButterflyArg() = default;
    explicit BaseButterflyArg(ButterflyFrom from) : From(from) {}
    ButterflyFrom From = ButterflyFrom::None;
};

}  // namespace game
