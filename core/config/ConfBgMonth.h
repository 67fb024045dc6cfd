#pragma once
// Monthly background tints; kept so the file's entry is accepted.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfBgMonth {
public:
    static constexpr std::string_view Key = "bgmonth";

    int ID = 0;
    std::string ColorInfo;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfBgMonth>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfBgMonth::ID), Field("ColorInfo", &ConfBgMonth::ColorInfo));
    }
    static void Create(ConfigLoader* loader);
};

}  // namespace game
