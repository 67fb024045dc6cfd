/*
 * Holds the coin style rows: BuildConfigTable fills each one by walking Fields() and adds it to
 * Data, which keeps file order and rejects a repeated ID.
 */
#pragma once
// Coin icon styles by amount.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfCoinStyle {
public:
    static constexpr std::string_view Key = "coinstyle";

    int ID = 0;
    std::string IconPath;
    std::string ShadowPath;
    int Limit = 0;
    float ScaleFactor = 0.0f;
    float ShadowScale = 0.0f;
    float ShadowOffset = 0.0f;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfCoinStyle>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        // A new member needs an entry here as well, or the builder leaves it at its default.
        // Moving an entry changes the order in which values are requested from the loader.
        return std::make_tuple(Field("ID", &ConfCoinStyle::ID), Field("IconPath", &ConfCoinStyle::IconPath),
                               Field("ShadowPath", &ConfCoinStyle::ShadowPath), Field("Limit", &ConfCoinStyle::Limit),
                               Field("ScaleFactor", &ConfCoinStyle::ScaleFactor),
                               Field("ShadowScale", &ConfCoinStyle::ShadowScale),
                               Field("ShadowOffset", &ConfCoinStyle::ShadowOffset));
    }
    static void Create(ConfigLoader* loader);
};

}  // namespace game
