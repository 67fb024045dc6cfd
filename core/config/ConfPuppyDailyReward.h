#pragma once
// The puppy's half-daily rewards, drawn by Ratio.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfPuppyDailyReward {
public:
    static constexpr std::string_view Key = "puppydailyreward";

    int ID = 0;
    int Coin = 0;
    int Hint = 0;
    int Ratio = 0;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfPuppyDailyReward>> Data;

    // The fields in read order.
    static std::span<const ConfigField<ConfPuppyDailyReward>> Fields();
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfPuppyDailyReward* Get(int id);
};

}  // namespace game
