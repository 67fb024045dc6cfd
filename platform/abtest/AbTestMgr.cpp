/*
 * Starts the A/B test package, copies the group numbers it returns into fields and derives one
 * feature flag from each. Create replaces the single instance and hands the package its settings
 * and listeners. InitSuccess then has to be run, because it is what polls for the package, marks
 * the default experiment, caches the tags and passes the experiments to SetData. The Stain methods
 * mark the player later, as levels or the journey are reached, and refresh StainedTag each time.
 */
#include "platform/abtest/AbTestMgr.h"

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/data/DataMgr.h"
#include "platform/analytics/AnalyzeMgr.h"

namespace game {
namespace {

struct AbTestEventListener final : IABTestEventListener {
    void SendEvent(const std::string& name, const Platform::Analyze::AnalyticsParams& bundle) override {
        AnalyzeMgr::SendEventCheckDravik(name, bundle);
    }
    void SetUserProperty(const std::string& key, const std::string& value) override {
        AnalyzeMgr::SetUserProperty(key, value);
    }
    void SetEventProperty(const std::string& key, const std::string& value) override {
        AnalyzeMgr::SetEventProperty(key, value);
    }
};

struct AbTestInitListener final : IABTestInitListener {
    void OnInitResult(bool) override {}
};

void SetAfParams(const AnalyzeMgr::AfData& afData) {
    ABTestManager::Instance().SetAfParams(afData.AfStatus, afData.MediaSource, afData.CampaignId);
}

}  // namespace

AbTestMgr* AbTestMgr::Create(bool isDebug) {
    Destroy();
    Inst = new AbTestMgr();
    Inst->Init(isDebug);
    return Inst;
}

void AbTestMgr::Destroy() {
    delete Inst;
    Inst = nullptr;
}

void AbTestMgr::Init(bool isDebug) {
    ABTestSettings settings;
    settings.SetDebug(isDebug)
        .SetShowLog(isDebug)
        .SetProductId(GameSettings::GetString("ProductionId"))
        .SetResultMode(ABTestResultMode::CreateLocalMode())
        .SetInitListner(std::make_shared<AbTestInitListener>())
        .SetEventListener(std::make_shared<AbTestEventListener>())
        .SetStainingEnabled(true);
    ABTestManager::Instance().Init(settings);
    // The attribution known so far goes in at once, and the async request passes on what arrives
    // later. The callback is a free function that uses no AbTestMgr, so it does not depend on Inst
    // still existing.
    SetAfParams(AnalyzeMgr::GetAfData());
    AnalyzeMgr::GetAfDataAsync(SetAfParams);
}

engine::Routine AbTestMgr::InitSuccess() {
    co_await engine::NextFrame();
    while (!ABTestManager::Instance().IsInited) co_await engine::NextFrame();
    StainDefaultExperiment();
    ABTestManager::Instance().GetStainedTag(StainedTag);
    ABTestManager::Instance().GetAllTag(AllTag);
    if (auto experiments = ABTestManager::Instance().GetAllExperiments()) SetData(*experiments);
}

// Unknown keys are skipped, and a value that is not an int64_t is logged and leaves its field as
// it was. For example, level_bonus holding the integer 2 sets IsBonus, while the text "2" only
// logs an error.
void AbTestMgr::SetData(const ABTestExperiments& experiments) {
    for (const auto& [key, value] : experiments) {
        int64_t* field = key == "search_Level"      ? &search_Level
                         : key == "level_bonus"     ? &level_bonus
                         : key == "event_butterfly" ? &event_butterfly
                         : key == "event_journey"   ? &event_journey
                                                    : nullptr;
        if (!field) continue;
        if (auto* v = std::get_if<int64_t>(&value))
            *field = *v;
        else
            D::Error("[AbTestMgr] Failed to set {0}, {1}", key, "the value is not a whole number");
    }
    // The flags are derived after the loop from the fields, so an experiment absent from the map
    // keeps its earlier group and flag.
    SetLogicData();
}

void AbTestMgr::SetLogicData() {
    IsLevelTest = search_Level == 2;
    IsBonus = level_bonus == 2;
    IsButterfly = event_butterfly == 2;
    IsJourney = event_journey == 2;
}

// Only the flags change here; the group numbers stay, so a later SetLogicData or SetData
// overwrites this.
void AbTestMgr::SetEditorData() { IsLevelTest = IsBonus = IsButterfly = IsJourney = true; }

void AbTestMgr::StainExperiment(const std::string& experiment) {
    ABTestManager::Instance().StainExperiment(experiment);
    ABTestManager::Instance().GetStainedTag(StainedTag);
}

// Level 20 already counts, whereas StainButterfly starts at 31.
void AbTestMgr::StainBonus(int level) {
    if (level >= 20) StainExperiment("level_bonus");
}

void AbTestMgr::StainButterfly(int level) {
    if (level > 30) StainExperiment("event_butterfly");
}

void AbTestMgr::StainJourney() {
    if (DataMgr::Inst && DataMgr::Inst->JourneyDataMgr && DataMgr::Inst->JourneyDataMgr->IsJourneyUnlock())
        StainExperiment("event_journey");
}

engine::Routine AbTestMgr::ShowDebugTool() {
    co_await engine::NextFrame();
}

std::string AbTestMgr::GetPlayerId() {
    // An empty id is not kept, so the package is asked again on the next call.
    if (_playerId.empty()) _playerId = ABTestManager::GetPlayerId();
    return _playerId;
}

}  // namespace game
