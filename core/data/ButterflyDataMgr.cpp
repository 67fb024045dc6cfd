#include "core/data/ButterflyDataMgr.h"

#include "core/store/StoreRoot.h"

namespace game {

int ButterflyDataMgr::LevelChrysalisCount() const {
    return StoreRoot::Inst->Butterfly->LevelChrysalisCount;
}
int ButterflyDataMgr::GetUnhatchedChrysalisCount() const {
    return StoreRoot::Inst->Butterfly->UnhatchedChrysalisCount;
}
bool ButterflyDataMgr::IsShowHatchGuide() const {
    return StoreRoot::Inst->Butterfly->IsShowHatchGuide;
}
void ButterflyDataMgr::SetIsShowHatchGuide(bool shown) {
    StoreRoot::Inst->Butterfly->IsShowHatchGuide = shown;
}

}  // namespace game
