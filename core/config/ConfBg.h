#pragma once
// Home backgrounds; kept so the file's entry is accepted.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfBg {
public:
    static constexpr std::string_view Key = "bg";

    int ID = 0;
    std::string FileName;
    int MusicId = 0;
    std::string ColorInfo;
    std::string Title;
    std::string Info1;
    std::string Info2;
    std::string Info3;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfBg>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfBg::ID), Field("FileName", &ConfBg::FileName),
                               Field("MusicId", &ConfBg::MusicId), Field("ColorInfo", &ConfBg::ColorInfo),
                               Field("Title", &ConfBg::Title), Field("Info1", &ConfBg::Info1),
                               Field("Info2", &ConfBg::Info2), Field("Info3", &ConfBg::Info3));
    }
    static void Create(ConfigLoader* loader);
};

}  // namespace game
