#include "play/main/MainPlayDataMgr.h"

#include "core/store/StoreRoot.h"
#include "play/main/StageDefine.h"

namespace game {

int MainPlayDataMgr::ComboIndex() const {
    return StoreRoot::Inst->Play->ComboIndex;
}
void MainPlayDataMgr::SetComboIndex(int index) {
    StoreRoot::Inst->Play->ComboIndex = index;
}
bool MainPlayDataMgr::HasShowNewbieLast() const {
    return StoreRoot::Inst->Play->HasShowNewbieLast;
}
int MainPlayDataMgr::LevelChrysalisCount() const {
    return StoreRoot::Inst->Butterfly->LevelChrysalisCount;
}
RestoreData& MainPlayDataMgr::RestoreData() const {
    return StoreRoot::Inst->Play->RestoreData;
}

void MainPlayDataMgr::Init() {
    IsGameEnd = true;
    InitStageData();
}

void MainPlayDataMgr::InitStageData() {
    StageData.SetVersion(StageDefine::CurrentVersion);
}

void MainPlayDataMgr::CleanupCombo() {
    SetComboIndex(-1);
    ComboCountSinceLastPuppyFeedback = 3;
}

void MainPlayDataMgr::Release() {
    CleanupCombo();
    ClearFinishWords();
}

}  // namespace game
