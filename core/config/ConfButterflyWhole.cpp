#include "core/config/ConfButterflyWhole.h"

namespace game {

std::span<const ConfigField<ConfButterflyWhole>> ConfButterflyWhole::Fields() {
    static const ConfigField<ConfButterflyWhole> fields[] = {
        {"ID", &ConfButterflyWhole::ID},
        {"OpenTime", &ConfButterflyWhole::OpenTime},
        {"HatchProbability", &ConfButterflyWhole::HatchProbability},
        {"HatchNeedCount", &ConfButterflyWhole::HatchNeedCount},
        {"HatchNeedCountFromScene", &ConfButterflyWhole::HatchNeedCountFromScene},
        {"RepeatExchangeTokenCount", &ConfButterflyWhole::RepeatExchangeTokenCount},
        {"StarRatingMax", &ConfButterflyWhole::StarRatingMax},
        {"UnlockNeedToken", &ConfButterflyWhole::UnlockNeedToken},
        {"UpgradeNeedToken", &ConfButterflyWhole::UpgradeNeedToken},
        {"ContinueRepeatMaxCount", &ConfButterflyWhole::ContinueRepeatMaxCount},
        {"SampleSceneButterflyCount", &ConfButterflyWhole::SampleSceneButterflyCount},
        {"SceneShowMaxCount", &ConfButterflyWhole::SceneShowMaxCount},
        {"LevelChrysalisCounts", &ConfButterflyWhole::LevelChrysalisCounts},
    };
    return fields;
}

void ConfButterflyWhole::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfButterflyWhole>(loader, Data, Fields());
}

const ConfButterflyWhole* ConfButterflyWhole::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
