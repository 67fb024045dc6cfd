#pragma once
// Tuning of the butterfly collection; the game reads row 0.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigTable.h"

namespace game {

class ConfButterflyWhole {
public:
    static constexpr std::string_view Key = "butterflywhole";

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
    static std::span<const ConfigField<ConfButterflyWhole>> Fields();
    static void Create(ConfigLoader* loader);
    // The row with that id, or none.
    static const ConfButterflyWhole* Get(int id);
};

}  // namespace game
