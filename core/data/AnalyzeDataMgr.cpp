/*
 * Reads and writes the finished-level count directly in the save's Analyze section, keeping no
 * copy here.
 */
#include "core/data/AnalyzeDataMgr.h"

#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

int AnalyzeDataMgr::TotalLevelFinished() const {
    return Store().Analyze->TotalLevelFinished;
}
void AnalyzeDataMgr::SetTotalLevelFinished(int count) {
    Store().Analyze->TotalLevelFinished = count;
}

}  // namespace game
