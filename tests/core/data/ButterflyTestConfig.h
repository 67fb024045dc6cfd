#pragma once
// The butterfly settings the data and rule tests run on: four butterflies in one scene, three display
// slots, open Friday to Sunday.
#include <memory>

#include "core/config/ConfButterfly.h"
#include "core/config/ConfButterflyWhole.h"

namespace game::testing {

inline ConfButterflyWhole ButterflyTestRow() {
    ConfButterflyWhole row;
    row.ID = 0;
    row.OpenTime = {5, 6, 0};
    row.HatchProbability = {0.5f, 0.25f};
    row.HatchNeedCount = {2, 3};
    row.HatchNeedCountFromScene = 5;
    row.RepeatExchangeTokenCount = 10;
    row.StarRatingMax = 3;
    row.UnlockNeedToken = 60;
    row.UpgradeNeedToken = {20, 40};
    row.ContinueRepeatMaxCount = 2;
    row.SampleSceneButterflyCount = 4;
    row.SceneShowMaxCount = 3;
    return row;
}

// Installs the row (or no row at all) and names for the butterflies; drops both when it goes.
class ButterflyConfigScope {
public:
    explicit ButterflyConfigScope(const ConfButterflyWhole* row) {
        ConfButterflyWhole::Data = std::make_unique<ConfigTable<ConfButterflyWhole>>();
        if (row) ConfButterflyWhole::Data->Add(*row);
        ConfButterfly::Data = std::make_unique<ConfigTable<ConfButterfly>>();
        for (int id = 0; id < 3; ++id) {
            ConfButterfly name;
            name.ID = id;
            name.Name = "Butterfly_Name_" + std::to_string(id + 1);
            ConfButterfly::Data->Add(name);
        }
    }
    ~ButterflyConfigScope() {
        ConfButterflyWhole::Data.reset();
        ConfButterfly::Data.reset();
    }
    ButterflyConfigScope(const ButterflyConfigScope&) = delete;
    ButterflyConfigScope& operator=(const ButterflyConfigScope&) = delete;
};

}  // namespace game::testing
