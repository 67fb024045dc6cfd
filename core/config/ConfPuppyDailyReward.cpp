#include "core/config/ConfPuppyDailyReward.h"

namespace game {

std::span<const ConfigField<ConfPuppyDailyReward>> ConfPuppyDailyReward::Fields() {
    static const ConfigField<ConfPuppyDailyReward> fields[] = {
        {"ID", &ConfPuppyDailyReward::ID},
        {"Coin", &ConfPuppyDailyReward::Coin},
        {"Hint", &ConfPuppyDailyReward::Hint},
        {"Ratio", &ConfPuppyDailyReward::Ratio},
    };
    return fields;
}

void ConfPuppyDailyReward::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfPuppyDailyReward>(loader, Data, Fields());
}

const ConfPuppyDailyReward* ConfPuppyDailyReward::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
