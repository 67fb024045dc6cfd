#pragma once
// The puppy's half-daily rewards, drawn by Ratio.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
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
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfPuppyDailyReward::ID), Field("Coin", &ConfPuppyDailyReward::Coin),
                               Field("Hint", &ConfPuppyDailyReward::Hint),
                               Field("Ratio", &ConfPuppyDailyReward::Ratio));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfPuppyDailyReward* Get(int id);
};

}  // namespace game
