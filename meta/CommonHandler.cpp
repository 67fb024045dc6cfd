/*
 * Gives static access to app-wide state: most calls pass straight to the common data manager,
 * while the clock and network queries go to the engine. The object keeps no state of its own.
 */
#include "meta/CommonHandler.h"

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "engine/loop/Clock.h"
#include "engine/net/Reachability.h"

namespace game {

namespace {
// Null before the data managers exist; the callers here then skip their update.
CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}
}  // namespace

bool CommonHandler::IsNetworkAvailable() {
    return engine::Reachability::Get() != engine::NetworkReachability::NotReachable;
}

engine::DateTime CommonHandler::GetNowTime() {
    return engine::Clock::Now();
}

void CommonHandler::DoCheckExtraCollectCount() {
    if (auto* common = Common()) common->CheckExtraCollectCount();
}

void CommonHandler::UpdateExtraRed(bool show) {
    if (auto* common = Common()) common->UpdateExtraRed(show);
}

void CommonHandler::DoUpdateExtraCollectCount(int count) {
    if (auto* common = Common()) common->SetExtraCollectCount(count);
    // Sent after the count is stored, so listeners that read it see the new value. It goes out
    // even if there was no manager to store it.
    Messager::Dispatch<>(MessageCmd::OnForceUpdateExtraProgress);
}

void CommonHandler::DoSetCurrentScr(GameScr gameScr) {
    if (auto* common = Common()) common->SetCurrentGameScr(gameScr);
}

void CommonHandler::DoUpdateTotalAppStart() {
    auto* common = Common();
    if (!common) return;
    // The count is raised before it is tested, so a stored 1 becomes 2 and is saved, while 2
    // becomes 3 and is not saved here.
    common->UpdateTotalAppStart();
    // The first starts reach the disk at once, so an early quit still counts them.
    if (common->TotalAppStart() <= 2 && DataMgr::Inst) DataMgr::Inst->Context().Save->SaveGame();
}

void CommonHandler::DoUpdateLoadingEnd(bool isLoadingEnd) {
    if (auto* common = Common()) common->UpdateLoadingEnd(isLoadingEnd);
}

}  // namespace game
