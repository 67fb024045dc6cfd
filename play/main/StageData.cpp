#include "play/main/StageData.h"

#include "core/store/StoreRoot.h"

namespace game {

int StageData::LevelIndex() const {
    return StoreRoot::Inst->Play->LevelIndex;
}
void StageData::SetLevelIndex(int index) {
    StoreRoot::Inst->Play->LevelIndex = index;
}
int StageData::Version() const {
    return StoreRoot::Inst->Play->Version;
}
void StageData::SetVersion(int version) {
    StoreRoot::Inst->Play->Version = version;
}

}  // namespace game
