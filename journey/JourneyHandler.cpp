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
#include "platform/analytics/AnalyzeMgr.h"
#include "play/flow/LevelFlow.h"
#include "ui/framework/UIType.h"

namespace game {

// The journey's side of the shared level flow; its levels' rules are those of the running level's kind.
struct JourneyLevelMode {
    using Data = JourneyDataMgr;
    using Word = JourneyWordData;
    using Info = Journey::SelectInfo;
    using Result = Journey::SelectResult;
    static constexpr MessageCmd Judged = MessageCmd::OnDealJourneySelectFinish;
    static constexpr MessageCmd Ending = MessageCmd::EndJourneyPlayGameMode;
    static constexpr MessageCmd Moved = MessageCmd::JourneyMoveNextLevel;
    static constexpr MessageCmd Closed = MessageCmd::CloseJourneyPlay;
    static constexpr MessageCmd FinishShown = MessageCmd::OnShowJourneyPlayFinish;
    static constexpr GameScr PlayScreen = GameScr::JourneyPlay;
    static constexpr float NoInterstitialInputPause = JourneyDefine::NoInterstitialInputPause;

    static Data* GetData() { return JourneyHandler::Data(); }
    static const LevelRules& Rules() {
        static const CrumbsRules crumbs;
        static const InitialsRules initials;
        if (JourneyHandler::IsCrumbsLevel()) return crumbs;
        return initials;
    }
    // A journey answer counts where it was traced.
    static void CheckTraced(Result& result, const Info& info, bool isReverse) {
        JourneyHandler::DealMultiLocationAnswer(result, info.connectList, isReverse);
    }
    static void BeforeStart(Data&) {}
    static void LeaveUnbuilt(Data& data) {
        // A missing or damaged file, a finished week: back to the map.
        D::Error("[JourneyHandler] StartGameMode level {0} of week {1} cannot be built; back to the map",
                 data.StageData.LevelIndex(), data.StageData.WeekIndex());
        CommonHandler::DoSetCurrentScr(GameScr::Journey);
        JourneyHandler::ExitToMap(false);
    }
    static void OpenPlayPage() {
        if (PageOpener* pages = LevelFlow<JourneyLevelMode>::Context().Pages) {
            auto arg = std::make_shared<JourneyArg>();
            arg->IsFromHome = false;
            pages->OpenPage(UIType::JourneyPlay, std::move(arg));
        }
    }
    static void BeforeMoveNext(Data&) {}
    static void SendLevelClear() { AnalyzeMgr::SendJourneyPlayLevelClearRecord(); }
    static void LeaveUnfinished() { JourneyHandler::ExitToMap(false); }
    static void ShowFinish() { JourneyHandler::ExitToMap(true); }
};

namespace {
using Flow = LevelFlow<JourneyLevelMode>;
}  // namespace

JourneyDataMgr* JourneyHandler::Data() {
    GAME_FAIL_COND_V(!DataMgr::Inst || !DataMgr::Inst->JourneyDataMgr, nullptr, "[JourneyHandler] no journey data");
    return DataMgr::Inst->JourneyDataMgr.get();
}

bool JourneyHandler::IsCrumbsLevel() {
    JourneyDataMgr* data = Data();
    return data && data->CurrentJourneyType() == JourneyType::Crumbs;
}

void JourneyHandler::ExitToMap(bool isFinishLevel) {
    HomeViewMgr* homes = DataMgr::Inst ? DataMgr::Inst->HomeViewMgr.get() : nullptr;
    if (!homes) return;
    std::shared_ptr<JourneyArg> arg;
    if (isFinishLevel) {
        arg = std::make_shared<JourneyArg>();
        arg->IsFinishLevel = true;
    }
    homes->GameExit(HomeType::Journey, std::move(arg));
}

void JourneyHandler::Reset() {
    Flow::Reset();
}

// ---- starting ----

void JourneyHandler::TryStartGameMode() {
    // The background page plays its transition and calls the continuation part-way; without it, go on now.
    if (Messager::Count(MessageCmd::OnStartJourneyPlay) > 0)
        Messager::Dispatch<Action<>>(MessageCmd::OnStartJourneyPlay, Action<>(&JourneyHandler::StartGameMode));
    else
        StartGameMode();
}

// The level's life is the shared flow's; these are the names callers know it by.
void JourneyHandler::StartGameMode() {
    Flow::StartGameMode();
}
void JourneyHandler::StartGame() {
    Flow::StartGame();
}
void JourneyHandler::JudgeActivityOpen() {
    Flow::JudgeActivityOpen();
}
void JourneyHandler::DoSelectFinish(const Journey::SelectInfo& selectInfo) {
    Flow::Judge(selectInfo);
}
bool JourneyHandler::IsAnswerOrExtra(const Journey::SelectResult& result) {
    return Flow::IsAnswerOrExtra(result);
}
bool JourneyHandler::IsAnswer(const Journey::SelectResult& result) {
    return Flow::IsAnswer(result);
}
void JourneyHandler::CheckGameEnd() {
    Flow::CheckGameEnd();
}
void JourneyHandler::EndGameMode(bool isFinish) {
    Flow::EndGameMode(isFinish);
}
void JourneyHandler::EndGame() {
    Flow::EndGame();
}
void JourneyHandler::DoEndModeUIDealWith() {
    Flow::DoEndModeUIDealWith();
}
void JourneyHandler::ShowInterstitial(std::function<void(AdShowType)> action) {
    Flow::ShowInterstitial(std::move(action));
}
void JourneyHandler::CloseInterCallBack(AdShowType adShowType) {
    Flow::CloseInterCallBack(adShowType);
}
void JourneyHandler::HideJourneyPlayToFinish() {
    Flow::HideToFinish();
}
void JourneyHandler::UpdateGameTime(float interval) {
    Flow::UpdateGameTime(interval);
}
void JourneyHandler::DoShuffle() {
    Flow::DoShuffle();
}
void JourneyHandler::DoUpdateNeedRefreshView(bool need) {
    Flow::DoUpdateNeedRefreshView(need);
}
void JourneyHandler::DoUpdateNeedRefreshActivityView(bool need) {
    Flow::DoUpdateNeedRefreshActivityView(need);
}
void JourneyHandler::InitActivityItem() {
    Flow::InitActivityItem();
}
void JourneyHandler::CleanupActivity(bool isRestore) {
    Flow::CleanupActivity(isRestore);
}
void JourneyHandler::InitButterflyActivity() {
    Flow::InitButterflyActivity();
}
void JourneyHandler::ClearButterflyActivity(bool isRestore) {
    Flow::ClearButterflyActivity(isRestore);
}
void JourneyHandler::CloseButterflyActivity() {
    Flow::CloseButterflyActivity();
}
void JourneyHandler::CollectChrysalis() {
    Flow::CollectChrysalis();
}
void JourneyHandler::SettleActivity() {
    Flow::SettleActivity();
}
bool JourneyHandler::IsEnding() {
    return Flow::IsEnding();
}
const std::vector<JourneyWordData*>& JourneyHandler::RandomBox() {
    return Flow::RandomBox();
}

// ---- judging: where a word was traced ----

void JourneyHandler::DealMultiLocationAnswer(Journey::SelectResult& result,
                                             const std::vector<const LetterData*>& connectList, bool isReverse) {
    if (result.SelectType != SelectBoxResultType::Answer || !result.WordData) return;
    const std::vector<int>& located = result.WordData->LetterIdList;
    const size_t n = connectList.size();
    if (n != located.size()) return;
    if (std::any_of(connectList.begin(), connectList.end(), [](const LetterData* cell) { return !cell; })) return;
    auto traced = [&](size_t i) { return connectList[isReverse ? n - 1 - i : i]->Id; };
    for (size_t i = 0; i < n; ++i) {
        if (located[i] == traced(i)) continue;
        if (result.WordData->IsHint) {
            // A hinted word counts only where its hint shows it.
            result.SelectType = SelectBoxResultType::Error;
        } else {
            // The same word lies on the panel more than once: it is found where it was traced.
            std::vector<int> cells(n);
            for (size_t j = 0; j < n; ++j) cells[j] = traced(j);
            result.WordData->UpdateLetterIdList(cells);
        }
        return;
    }
}

void JourneyHandler::DoUpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder) {
    if (JourneyDataMgr* data = Data()) data->GridData.UpdateViewOrder(viewOrder);
}

// ---- mode and map ----

void JourneyHandler::CheckJourneyUnlock() {
    JourneyDataMgr* data = Data();
    if (!data || data->IsJourneyUnlock() || !DataMgr::Inst->MainPlayDataMgr) return;
    if (DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex() >= JourneyDefine::JourneyUnlockLevel)
        data->SetJourneyUnlockState(true);
}

void JourneyHandler::DoUpdateRedDot(bool show) {
    if (JourneyDataMgr* data = Data()) data->UpdateCanShowRedDot(show);
}

bool JourneyHandler::IsAllLevelFinished() {
    JourneyDataMgr* data = Data();
    return data && data->StageData.LevelIndex() > JourneyDefine::WeekLevelMax;
}

// ---- chrysalis (Crumbs levels only) ----

bool JourneyHandler::TryShowBoxAnimGuide() {
    JourneyDataMgr* data = Data();
    // Only Crumbs levels carry chrysalis boxes to point at.
    if (!data || !IsCrumbsLevel() || !Flow::Context().Butterfly->CanShowBoxChrysalis(data->LevelChrysalisCount()))
        return false;
    if (PageOpener* pages = Flow::Context().Pages) pages->OpenPage(UIType::PlayAnimGuide, nullptr);
    return true;
}

}  // namespace game
