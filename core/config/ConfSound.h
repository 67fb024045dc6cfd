#pragma once
// One row per AudioIndex: the asset path of its clip.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfSound {
public:
    static constexpr std::string_view Key = "sound";

    int ID = 0;
    std::string Clip;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfSound>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfSound::ID), Field("Clip", &ConfSound::Clip));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfSound* Get(int id);
};

}  // namespace game
