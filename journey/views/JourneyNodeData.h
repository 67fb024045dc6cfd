#pragma once
// The journey map's node states and cell kinds, and the record of one node (one map row).
#include <cstdint>

namespace game {

enum class JourneyNodeStateType { None = 0, Finished = 1, InProgress = 2, Locked = 3 };

enum class JourneyCellViewType { None = 0, Start = 1, Mid = 2, End = 3 };

struct JourneyNodeData {
    int32_t id = 0;  // the level number
    JourneyNodeStateType state = JourneyNodeStateType::None;
};

}  // namespace game
