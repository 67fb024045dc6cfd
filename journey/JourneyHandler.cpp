/*
 * Supplies the journey's own steps of the shared level flow as specializations of
 * JourneyLevelMode's members, then instantiates that flow. Most steps hand over to JourneyHandler,
 * which looks up its data through DataMgr::Inst on each call. A drag enters at DoSelectFinish and
 * goes to the flow's Judge; CheckTraced is the flow's way back into DealMultiLocationAnswer, which
 * compares the traced cells with the word's stored ones. The exits from a level meet in ExitToMap,
 * whose flag says whether a level was finished.
 */
#include "journey/JourneyHandler.h"

#include <algorithm>
#include <memory>

#include "core/D.h"
#include "core/GameContext.h"
#include "core/GameFail.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "journey/JourneyArg.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyDefine.h"
#include "meta/CommonHandler.h"
#include "meta/home/HomeViewMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/flow/LevelFlowImpl.h"
#include "ui/framework/UIType.h"

namespace game {

// The values are matched by position, so they must stay in the order LevelMessages expects; two of
// the same type could be swapped without a compile error.
template <>
const LevelMessages JourneyLevelMode::Messages = {
    MessageCmd::OnDealJourneySelectFinish,  MessageCmd::EndJourneyPlayGameMode,  MessageCmd::JourneyMoveNextLevel,
    MessageCmd::CloseJourneyPlay,           MessageCmd::OnShowJourneyPlayFinish, GameScr::JourneyPlay,
    JourneyDefine::NoInterstitialInputPause};

template <>
JourneyDataMgr* JourneyLevelMode::GetData() {
    return JourneyHandler::Data();
}
template <>
const LevelRules& JourneyLevelMode::Rules() {
    static const CrumbsRules crumbs;
    static const InitialsRules initials;
    // Chosen anew on each call, so the rules follow the level type the data holds now. The two
    // rule objects are static, which keeps the returned reference valid. Without journey data the
    // Initials rules are returned.
    if (JourneyHandler::IsCrumbsLevel()) return crumbs;
    return initials;
}
// A journey answer counts where it was traced.
template <>
void JourneyLevelMode::CheckTraced(Result& result, const Info& info, bool isReverse) {
    JourneyHandler::DealMultiLocationAnswer(result, info.connectList, isReverse);
}
template <>
void JourneyLevelMode::BeforeStart(Data&) {}
template <>
void JourneyLevelMode::LeaveUnbuilt(Data& data) {
    // A missing or damaged file, a finished week: back to the map.
    D::Error("[JourneyHandler] StartGameMode level {0} of week {1} cannot be built; back to the map",
             data.StageData.LevelIndex(), data.StageData.WeekIndex());
    CommonHandler::DoSetCurrentScr(GameScr::Journey);
    // No level was finished, so the map gets no JourneyArg.
    JourneyHandler::ExitToMap(false);
}
template <>
void JourneyLevelMode::OpenPlayPage() {
    PageOpener* pages = LevelFlow<JourneyLevelMode>::Context().Pages;
    if (!pages) return;
    auto arg = std::make_shared<JourneyArg>();
    arg->IsFromHome = false;
    pages->OpenPage(UIType::JourneyPlay, std::move(arg));
}
template <>
void JourneyLevelMode::BeforeMoveNext(Data&) {}
template <>
void JourneyLevelMode::SendLevelClear() {
    AnalyzeMgr::SendJourneyPlayLevelClearRecord();
}
template <>
void JourneyLevelMode::LeaveUnfinished() {
    JourneyHandler::ExitToMap(false);
}
template <>
void JourneyLevelMode::ShowFinish() {
    JourneyHandler::ExitToMap(true);
}

// The specializations above must stay ahead of this line, because a member may not be specialized
// after it has been instantiated. The header declares the instantiation extern, so other sources
// link to the code produced here.
template class LevelFlow<JourneyLevelMode>;

namespace {
using Flow = LevelFlow<JourneyLevelMode>;
}  // namespace

// The pointer is borrowed from DataMgr, which keeps ownership. It is null when DataMgr or its
// journey data is absent, so test it before use.
JourneyDataMgr* JourneyHandler::Data() {
    GAME_FAIL_COND_V(!DataMgr::Inst || !DataMgr::Inst->JourneyDataMgr, nullptr, "[JourneyHandler] no journey data");
    return DataMgr::Inst->JourneyDataMgr.get();
}

// False also covers missing data, so it does not prove that an Initials level is running.
bool JourneyHandler::IsCrumbsLevel() {
    JourneyDataMgr* data = Data();
    return data && data->CurrentJourneyType() == JourneyType::Crumbs;
}

void JourneyHandler::ExitToMap(bool isFinishLevel) {
    HomeViewMgr* homes = DataMgr::Inst ? DataMgr::Inst->HomeViewMgr.get() : nullptr;
    if (!homes) return;
    // Stays null for an unfinished level; only a finished one carries a JourneyArg with
    // IsFinishLevel set.
    std::shared_ptr<JourneyArg> arg;
    if (isFinishLevel) {
        arg = std::make_shared<JourneyArg>();
        arg->IsFinishLevel = true;
    }
    homes->GameExit(HomeType::Journey, std::move(arg));
}

// ---- starting ----

void JourneyHandler::TryStartGameMode() {
    // Play leaves the home area (the map or home) and its bar, as a main level's start does.
    if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr) DataMgr::Inst->HomeViewMgr->GameEnter();
    // The background page plays its transition and calls the continuation part-way; without it, go on now.
    if (Messager::Count(MessageCmd::OnStartJourneyPlay) > 0)
        Messager::Dispatch<Action<>>(MessageCmd::OnStartJourneyPlay, Action<>(&JourneyHandler::StartGameMode));
    else
        StartGameMode();
}

void JourneyHandler::DoSelectFinish(const Journey::SelectInfo& selectInfo) {
    Judge(selectInfo);
}

void JourneyHandler::HideJourneyPlayToFinish() {
    HideToFinish();
}

// ---- judging: where a word was traced ----

void JourneyHandler::DealMultiLocationAnswer(Journey::SelectResult& result,
                                             const std::vector<const LetterData*>& connectList, bool isReverse) {
    if (result.SelectType != SelectBoxResultType::Answer || !result.WordData) return;
    const std::vector<int>& located = result.WordData->LetterIdList;
    const size_t n = connectList.size();
    // With a different number of cells there is nothing to compare one by one, and the result
    // keeps its Answer type.
    if (n != located.size()) return;
    if (std::any_of(connectList.begin(), connectList.end(), [](const LetterData* cell) { return !cell; })) return;
    // Gives the traced id that belongs to letter i of the word. For a reversed drag over 4 cells,
    // i = 0 reads cell 3 and i = 3 reads cell 0, so the ids come out in the word's own order.
    auto traced = [&](size_t i) { return connectList[isReverse ? n - 1 - i : i]->Id; };
    for (size_t i = 0; i < n; ++i) {
        // A trace that equals the stored cells runs through the loop and changes nothing. With
        // stored ids 3, 4, 5 and traced ids 8, 9, 10, the first step already differs: a hinted
        // word becomes an Error, an unhinted one moves to 8, 9, 10.
        if (located[i] == traced(i)) continue;
        if (result.WordData->IsHint) {
            // A hinted word counts only where its hint shows it.
            result.SelectType = SelectBoxResultType::Error;
        } else {
            // The same word lies on the panel more than once: it is found where it was traced.
            std::vector<int> cells(n);
            // The whole trace is copied, including cells that matched before the first difference,
            // because the new list replaces the old one.
            for (size_t j = 0; j < n; ++j) cells[j] = traced(j);
            result.WordData->UpdateLetterIdList(cells);
        }
        // One difference settles the word. The loop must not go on, since located refers to the
        // word's own list, which the update may have changed.
        return;
    }
}

void JourneyHandler::DoUpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder) {
    if (JourneyDataMgr* data = Data()) data->GridData.UpdateViewOrder(viewOrder);
}

// ---- mode and map ----

void JourneyHandler::CheckJourneyUnlock() {
    JourneyDataMgr* data = Data();
    // A non-null data means DataMgr::Inst exists, so it is used without a test of its own. An
    // unlocked mode stays unlocked: this method never sets the state to false.
    if (!data || data->IsJourneyUnlock() || !DataMgr::Inst->MainPlayDataMgr) return;
    if (DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex() >= JourneyDefine::JourneyUnlockLevel)
        data->SetJourneyUnlockState(true);
}

void JourneyHandler::DoUpdateRedDot(bool show) {
    if (JourneyDataMgr* data = Data()) data->UpdateCanShowRedDot(show);
}

bool JourneyHandler::IsAllLevelFinished() {
    JourneyDataMgr* data = Data();
    // An index equal to WeekLevelMax still has the last level to play; only one past it ends the
    // week. Missing data counts as not finished.
    return data && data->StageData.LevelIndex() > JourneyDefine::WeekLevelMax;
}

// ---- chrysalis (Crumbs levels only) ----

bool JourneyHandler::TryShowBoxAnimGuide() {
    JourneyDataMgr* data = Data();
    // Only Crumbs levels carry chrysalis boxes to point at.
    if (!data || !IsCrumbsLevel() || !Flow::Context().Butterfly->CanShowBoxChrysalis(data->LevelChrysalisCount()))
        return false;
    if (PageOpener* pages = Flow::Context().Pages) pages->QueuePage(UIType::PlayAnimGuide);
    // True means the guide is due, even when there is no page opener to queue it on.
    return true;
}

}  // namespace game
