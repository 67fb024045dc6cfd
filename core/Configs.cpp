/*
 * Holds the one list of config tables that loading, writing and clearing all walk. InfoOf turns a
 * row type into a uniform record of functions, so the rest of the code can handle a table without
 * knowing its type. Init passes the builders to ConfigLoader and has to run before a container is
 * read.
 */
#include "core/Configs.h"

#include "core/config/ConfAssetLocalize.h"
#include "core/config/ConfBg.h"
#include "core/config/ConfBgMonth.h"
#include "core/config/ConfBgOld.h"
#include "core/config/ConfButterfly.h"
#include "core/config/ConfButterflyWhole.h"
#include "core/config/ConfChapter.h"
#include "core/config/ConfCoinStyle.h"
#include "core/config/ConfColor.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/config/ConfLanguage.h"
#include "core/config/ConfPuppyDailyReward.h"
#include "core/config/ConfSound.h"

namespace game {

namespace {

// Row must offer Key, Create and a static Data pointer. The lambdas look at Data when called, so
// one record stays right through builds and clears.
template <class Row>
ConfigTableInfo InfoOf() {
    return ConfigTableInfo{
        Row::Key,
        [](ConfigLoader* loader) { Row::Create(loader); },
        ConfigFieldInfos<Row>(),
        [] { Row::Data.reset(); },
        [] { return Row::Data != nullptr; },
        [] { return Row::Data ? Row::Data->Count() : size_t(0); },
    };
}

}  // namespace

const std::vector<ConfigTableInfo>& Configs::Tables() {
    static const std::vector<ConfigTableInfo> tables = {
        InfoOf<ConfCoinStyle>(),
        InfoOf<ConfButterflyWhole>(),
        InfoOf<ConfButterfly>(),
        InfoOf<ConfAssetLocalize>(),
        InfoOf<ConfSound>(),
        InfoOf<ConfJourneyChest>(),
        InfoOf<ConfJourneyMap>(),
        InfoOf<ConfBgOld>(),
        InfoOf<ConfBgMonth>(),
        InfoOf<ConfBg>(),
        InfoOf<ConfChapter>(),
        InfoOf<ConfLanguage>(),
        InfoOf<ConfPuppyDailyReward>(),
        InfoOf<ConfColor>(),
    };
    return tables;
}

const ConfigTableInfo* Configs::Find(std::string_view key) {
    for (const auto& t : Tables()) {
        // The pointer leads into the static list, which is not changed after it is built, so it
        // stays valid for the run.
        if (t.Key == key) return &t;
    }
    return nullptr;
}

void Configs::Init() {
    if (_isInit) return;
    _isInit = true;
    for (const auto& t : Tables()) ConfigLoader::Add(std::string(t.Key), t.Create);
}

void Configs::ClearTables() {
    // Only the rows go; the registrations and _isInit stay, so another container can be loaded
    // straight away.
    for (const auto& t : Tables()) t.Clear();
}

}  // namespace game
