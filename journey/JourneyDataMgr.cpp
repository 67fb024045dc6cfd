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
