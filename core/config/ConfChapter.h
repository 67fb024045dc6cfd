#pragma once
// The verse sections of the main levels: first level and number of levels.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfChapter {
public:
    static constexpr std::string_view Key = "chapter";

    int ID = 0;
    int LevelIndex = 0;
    int LevelCount = 0;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfChapter>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfChapter::ID), Field("LevelIndex", &ConfChapter::LevelIndex),
                               Field("LevelCount", &ConfChapter::LevelCount));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfChapter* Get(int id);
};

}  // namespace game
