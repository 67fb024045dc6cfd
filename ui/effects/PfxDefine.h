#pragma once
// Where each effect type's template lies, in registration order.
#include <string>
#include <utility>
#include <vector>

#include "ui/effects/PfxType.h"

namespace game {

class PfxDefine {
public:
    static const std::vector<std::pair<PfxType, std::string>>& PfxAssets();
    // The path of a type; empty for None.
    static const std::string& PathOf(PfxType type);
};

}  // namespace game
