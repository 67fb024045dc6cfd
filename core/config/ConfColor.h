#pragma once
// Selection colour sets, walked in file order.
#include <memory>
#include <span>
#include <string>
#include <string_view>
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
    static std::span<const ConfigField<ConfColor>> Fields();
    static void Create(ConfigLoader* loader);
};

}  // namespace game
