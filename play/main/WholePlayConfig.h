#pragma once
// The content of one main level file, in file order. A record that failed its checks is kept as a null
// entry so that record numbers stay those of the file.
#include <vector>

#include "play/main/SinglePlayConfig.h"

namespace game {

class WholePlayConfig {
public:
    std::vector<SinglePlayConfigPtr> levels;
};

}  // namespace game
