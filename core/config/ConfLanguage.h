#pragma once
// The languages the game offers.
#include <memory>
#include <span>
#include <string>
#include <string_view>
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
    static std::span<const ConfigField<ConfLanguage>> Fields();
    static void Create(ConfigLoader* loader);
};

}  // namespace game
