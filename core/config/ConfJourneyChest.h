#pragma once
// The contents of a journey-map chest.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfJourneyChest {
public:
    static constexpr std::string_view Key = "journeychest";

    int ID = 0;
    int Coin = 0;
    int Hint = 0;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfJourneyChest>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfJourneyChest::ID), Field("Coin", &ConfJourneyChest::Coin),
                               Field("Hint", &ConfJourneyChest::Hint));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfJourneyChest* Get(int id);
};

}  // namespace game
