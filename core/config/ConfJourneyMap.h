#pragma once
// One row per journey-map node (its level number); ChestID 0 or less: no chest.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfJourneyMap {
public:
    static constexpr std::string_view Key = "journeymap";

    int ID = 0;
    int ChestID = 0;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfJourneyMap>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfJourneyMap::ID), Field("ChestID", &ConfJourneyMap::ChestID));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfJourneyMap* Get(int id);
};

}  // namespace game
