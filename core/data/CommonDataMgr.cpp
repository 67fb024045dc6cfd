/*
 * Keeps the extra-word counter with its red dot in the save, and watches in memory for a stuck
 * player. Each counter change goes through the red-dot rule and the clamp at zero. Elapsed time
 * and wrong selections feed two separate triggers that send the same message, and ResetStuckInfo
 * restarts both.
 */
#include "core/data/CommonDataMgr.h"

#include "core/Messager.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "play/main/SelectBoxResultType.h"

namespace game {

CommonData& CommonDataMgr::Data() {
    return *Store().Common;
}

int CommonDataMgr::ExtraCollectCount() const {
    return Data().ExtraCollectCount;
}
bool CommonDataMgr::ShowExtraRed() const {
    return Data().ShowExtraRed;
}
bool CommonDataMgr::HasShowExtraGuide() const {
    return Data().HasShowExtraGuide;
}
int CommonDataMgr::TotalAppStart() const {
    return Data().TotalAppStart;
}

void CommonDataMgr::Init() {
    // Assigned, not just switched on: with 9 words waiting, a dot left on in the save goes off
    // here.
    Data().ShowExtraRed = Data().ExtraCollectCount > 9;
    CheckExtraCollectCount();
}

void CommonDataMgr::ApplyRedDotRule() {
    // Only switches the dot on; it goes off when the player has seen the reward.
    if (Data().ExtraCollectCount >= 10) Data().ShowExtraRed = true;
    CheckExtraCollectCount();
}

void CommonDataMgr::SetExtraCollectCount(int count) {
    Data().ExtraCollectCount = count;
    ApplyRedDotRule();
}

void CommonDataMgr::UpdateExtraCollectCount() {
    Data().ExtraCollectCount += 1;
    ApplyRedDotRule();
}

void CommonDataMgr::CheckExtraCollectCount() {
    if (Data().ExtraCollectCount < 0) Data().ExtraCollectCount = 0;
}

void CommonDataMgr::UpdateExtraRed(bool show) {
    Data().ShowExtraRed = show;
}
void CommonDataMgr::UpdateHasShowExtraGuide(bool shown) {
    Data().HasShowExtraGuide = shown;
}
void CommonDataMgr::UpdateTotalAppStart() {
    Data().TotalAppStart += 1;
}

void CommonDataMgr::UpdateTime(float seconds) {
    TimeSinceLastFindWord += seconds;
    _stuckTimer += seconds;
    if (_stuckTimer >= StuckTime) {
        // Only the private timer restarts, so the message repeats every 30 seconds while
        // TimeSinceLastFindWord goes on growing.
        _stuckTimer = 0;
        Messager::Dispatch<>(MessageCmd::OnStuckConditionAreMet);
    }
}

void CommonDataMgr::OnSelectFinish(SelectBoxResultType result) {
    // Other results neither count nor reset the counters.
    if (result != SelectBoxResultType::None && result != SelectBoxResultType::Error) return;
    ContinuousWrongCount += 1;
    _stuckWrongCounter += 1;
    // The comparison is strict: four wrong selections pass quietly, and the fifth sends the
    // message and restarts this count.
    if (_stuckWrongCounter > StuckWrongCount) {
        _stuckWrongCounter = 0;
        Messager::Dispatch<>(MessageCmd::OnStuckConditionAreMet);
    }
}

void CommonDataMgr::ResetStuckInfo() {
    TimeSinceLastFindWord = 0;
    ContinuousWrongCount = 0;
    _stuckTimer = 0;
    _stuckWrongCounter = 0;
}

}  // namespace game
