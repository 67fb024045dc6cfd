#pragma once
// Per-language sprite paths of a localised image.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfAssetLocalize {
public:
    static constexpr std::string_view Key = "assetlocalize";

    int ID = 0;
    std::string key;
    std::string ENPath;
    std::string ESPath;
    std::string IDPath;
    std::string PTPath;
    std::string RUPath;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfAssetLocalize>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        return std::make_tuple(Field("ID", &ConfAssetLocalize::ID), Field("key", &ConfAssetLocalize::key),
                               Field("ENPath", &ConfAssetLocalize::ENPath), Field("ESPath", &ConfAssetLocalize::ESPath),
                               Field("IDPath", &ConfAssetLocalize::IDPath), Field("PTPath", &ConfAssetLocalize::PTPath),
                               Field("RUPath", &ConfAssetLocalize::RUPath));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfAssetLocalize* Get(int id);
};

}  // namespace game
