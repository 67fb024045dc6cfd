/*
 * Declares a row of collection tuning values and the list that ties each member to its field name.
 * BuildConfigTable walks Fields() to fill a fresh row from the loader, then stores it in Data
 * under its ID, where Get finds it.
 */
#pragma once
// Tuning of the butterfly collection; the game reads row 0.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfButterflyWhole {
public:
    static constexpr std::string_view Key = "butterflywhole";

    // ConfigTable::Add uses this member as the lookup key, so it must keep this name and be
    // unique; a repeated value throws ConfigError.
    int ID = 0;
    std::vector<int> OpenTime;
    std::vector<float> HatchProbability;
    std::vector<int> HatchNeedCount;
    int HatchNeedCountFromScene = 0;
    int RepeatExchangeTokenCount = 0;
    int StarRatingMax = 0;
    int UnlockNeedToken = 0;
    std::vector<int> UpgradeNeedToken;
    int ContinueRepeatMaxCount = 0;
    int SampleSceneButterflyCount = 0;
    int SceneShowMaxCount = 0;
    std::vector<int> LevelChrysalisCounts;

    // None until the table is built.
    static inline std::unique_ptr<ConfigTable<ConfButterflyWhole>> Data;

    // The fields in read order.
    static constexpr auto Fields() {
        // Values are requested from the loader in this order, not in the order the members are
        // declared. A member missing from the list is not filled by the builder and keeps its
        // default, 0 or an empty vector. The member's type picks the loader call: OpenTime goes
        // through GetIntArray, HatchProbability through GetFloatArray.
        return std::make_tuple(Field("ID", &ConfButterflyWhole::ID), Field("OpenTime", &ConfButterflyWhole::OpenTime),
                               Field("HatchProbability", &ConfButterflyWhole::HatchProbability),
                               Field("HatchNeedCount", &ConfButterflyWhole::HatchNeedCount),
                               Field("HatchNeedCountFromScene", &ConfButterflyWhole::HatchNeedCountFromScene),
                               Field("RepeatExchangeTokenCount", &ConfButterflyWhole::RepeatExchangeTokenCount),
                               Field("StarRatingMax", &ConfButterflyWhole::StarRatingMax),
                               Field("UnlockNeedToken", &ConfButterflyWhole::UnlockNeedToken),
                               Field("UpgradeNeedToken", &ConfButterflyWhole::UpgradeNeedToken),
                               Field("ContinueRepeatMaxCount", &ConfButterflyWhole::ContinueRepeatMaxCount),
                               Field("SampleSceneButterflyCount", &ConfButterflyWhole::SampleSceneButterflyCount),
                               Field("SceneShowMaxCount", &ConfButterflyWhole::SceneShowMaxCount),
                               Field("LevelChrysalisCounts", &ConfButterflyWhole::LevelChrysalisCounts));
    }
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfButterflyWhole* Get(int id);
};

}  // namespace game
