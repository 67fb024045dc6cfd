#pragma once
// The journey map's cell kinds, and the record of one node (one map row).
#include <cstdint>

#include "journey/JourneyNodeStateType.h"

namespace game {

enum class JourneyCellViewType { None = 0, Start = 1, Mid = 2, End = 3 };

struct JourneyNodeData {
    int32_t id = 0;  // the level number
    JourneyNodeStateType state = JourneyNodeStateType::None;
};

}  // namespace game
