#pragma once
// The languages the game offers.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfLanguage {
public:
    static constexpr std::string_view Key = "language";

    int ID = 0;
    std::string Code;
    std::string Name;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfLanguage>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfLanguage::ID), Field("Code", &ConfLanguage::Code),
                               Field("Name", &ConfLanguage::Name));
    }
    static void Create(ConfigLoader* loader);
};

}  // namespace game
