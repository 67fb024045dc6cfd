#include "core/data/PropsDataMgr.h"

#include "core/store/StoreRoot.h"

namespace game {

int PropsDataMgr::CoinNum() const {
    return StoreRoot::Inst->Props->CoinNum;
}
void PropsDataMgr::AddCoinNum(int count) {
    StoreRoot::Inst->Props->CoinNum += count;
}
int PropsDataMgr::ShuffleCount() const {
    return StoreRoot::Inst->Props->ShuffleCount;
}
int PropsDataMgr::HintCount() const {
    return StoreRoot::Inst->Props->HintCount;
}
int PropsDataMgr::FireworkCount() const {
    return StoreRoot::Inst->Props->FireworkCount;
}

}  // namespace game
