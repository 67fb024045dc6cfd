/*
 * Appends each level reported to the list in the save, keeping order and repeats.
 */
#include "core/data/RateDataMgr.h"

#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

const std::vector<int>& RateDataMgr::ShowedLevel() const {
    return Store().Rate->ShowedLevel;
}

void RateDataMgr::SetShowRate(int level) {
    Store().Rate->ShowedLevel.push_back(level);
}

}  // namespace game
