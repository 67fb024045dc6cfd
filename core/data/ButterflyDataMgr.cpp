#include "core/data/ButterflyDataMgr.h"

#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

int ButterflyDataMgr::LevelChrysalisCount() const {
    return Store().Butterfly->LevelChrysalisCount;
}
int ButterflyDataMgr::GetUnhatchedChrysalisCount() const {
    return Store().Butterfly->UnhatchedChrysalisCount;
}
bool ButterflyDataMgr::IsShowHatchGuide() const {
    return Store().Butterfly->IsShowHatchGuide;
}
void ButterflyDataMgr::SetIsShowHatchGuide(bool shown) {
    Store().Butterfly->IsShowHatchGuide = shown;
}

}  // namespace game
