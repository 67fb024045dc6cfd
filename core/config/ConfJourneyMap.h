#pragma once
// One row per journey-map node (its level number); ChestID 0 or less: no chest.
#include <memory>
#include <span>
#include <string>
#include <string_view>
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
    static std::span<const ConfigField<ConfJourneyMap>> Fields();
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfJourneyMap* Get(int id);
};

}  // namespace game
