#pragma once
// Earlier home backgrounds; kept so the file's entry is accepted.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfBgOld {
public:
    static constexpr std::string_view Key = "bgold";

    int ID = 0;
    std::string FileName;
    int MusicId = 0;
    std::string ColorInfo;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfBgOld>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfBgOld::ID), Field("FileName", &ConfBgOld::FileName),
                               Field("MusicId", &ConfBgOld::MusicId), Field("ColorInfo", &ConfBgOld::ColorInfo));
    }
    static void Create(ConfigLoader* loader);
};

}  // namespace game
