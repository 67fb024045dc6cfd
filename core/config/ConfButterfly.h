#pragma once
// One row per butterfly: its name as a locale key.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfButterfly {
public:
    static constexpr std::string_view Key = "butterfly";

    int ID = 0;
    std::string Name;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfButterfly>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfButterfly::ID), Field("Name", &ConfButterfly::Name));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfButterfly* Get(int id);
};

}  // namespace game
