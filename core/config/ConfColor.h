#pragma once
// Selection colour sets, walked in file order.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfColor {
public:
    static constexpr std::string_view Key = "color";

    int ID = 0;
    std::string Color01;
    std::string Color02;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfColor>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfColor::ID), Field("Color01", &ConfColor::Color01),
                               Field("Color02", &ConfColor::Color02));
    }
    static void Create(ConfigLoader* loader);
};

}  // namespace game
