/*
 * Builds the reward rows and serves them by id; a null loader gives none.
 */
#include "core/config/ConfPuppyDailyReward.h"

namespace game {

void ConfPuppyDailyReward::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfPuppyDailyReward>(loader, Data);
}

const ConfPuppyDailyReward* ConfPuppyDailyReward::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
