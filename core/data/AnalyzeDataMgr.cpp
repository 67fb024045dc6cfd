#include "core/data/AnalyzeDataMgr.h"

#include "core/store/StoreRoot.h"

namespace game {

int AnalyzeDataMgr::TotalLevelFinished() const {
    return StoreRoot::Inst->Analyze->TotalLevelFinished;
}
void AnalyzeDataMgr::SetTotalLevelFinished(int count) {
    StoreRoot::Inst->Analyze->TotalLevelFinished = count;
}

}  // namespace game
