#include "journey/JourneyDataMgr.h"

#include "core/store/StoreRoot.h"

namespace game {

int JourneyDataMgr::ComboIndex() const {
    return StoreRoot::Inst->Journey->ComboIndex;
}
void JourneyDataMgr::SetComboIndex(int index) {
    StoreRoot::Inst->Journey->ComboIndex = index;
}
int JourneyDataMgr::LevelChrysalisCount() const {
    return StoreRoot::Inst->Journey->LevelChrysalisCount;
}
bool JourneyDataMgr::IsJourneyUnlock() const {
    return StoreRoot::Inst->Journey->IsJourneyUnlock;
}
JourneyRestoreData& JourneyDataMgr::RestoreData() const {
    return StoreRoot::Inst->Journey->RestoreData;
}

namespace {
std::string LevelString(int levelIndex) {
    const JourneyData& journey = *StoreRoot::Inst->Journey;
    if (!journey.RestoreData.Config) return {};
    const char* kind =
        journey.RestoreData.Config->journeyType == JourneyType::Initials ? "journey_initials_" : "journey_crumbs_";
    return kind + std::to_string(levelIndex);
}
}  // namespace

std::string JourneyDataMgr::GetLevelString() const {
    return LevelString(StoreRoot::Inst->Journey->LevelIndex);
}
std::string JourneyDataMgr::GetLastLevelString() const {
    return LevelString(StoreRoot::Inst->Journey->LevelIndex - 1);
}

void JourneyDataMgr::Init() {
    IsGameEnd = true;
    IsOpen = false;
}

void JourneyDataMgr::Release() {
    SetComboIndex(-1);
    ComboCountSinceLastPuppyFeedback = 3;
    ClearFinishWords();
}

}  // namespace game
