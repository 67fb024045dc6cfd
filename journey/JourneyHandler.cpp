#include "journey/JourneyHandler.h"

#include <algorithm>
#include <memory>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
#include "core/data/DataMgr.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "journey/JourneyArg.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyDefine.h"
#include "meta/CommonHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
constexpr const char* CrumbsLevelEndPosition = "journey_crumbs_level_end";
constexpr const char* InitialsLevelEndPosition = "journey_initials_level_end";

CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}
}  // namespace

JourneyDataMgr* JourneyHandler::Data() {
    if (DataMgr::Inst && DataMgr::Inst->JourneyDataMgr) return DataMgr::Inst->JourneyDataMgr.get();
    D::Error("[JourneyHandler] no journey data");
    return nullptr;
}

bool JourneyHandler::IsCrumbsLevel() {
    JourneyDataMgr* data = Data();
    return data && data->CurrentJourneyType() == JourneyType::Crumbs;
}

void JourneyHandler::SaveGame() {
    if (GameMgr::Inst)
        GameMgr::Inst->SaveGame();
    else if (DataMgr::SaveGame)
        DataMgr::SaveGame();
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
    _isEnding = false;
    _randomBox.clear();
    _interstitial.Reset();
    TimerEvent::Remove(Action<>(&JourneyHandler::HideJourneyPlayToFinish));
}

// ---- starting ----

void JourneyHandler::TryStartGameMode() {
    // The background page plays its transition and calls the continuation part-way; without it, go on now.
    if (Messager::Count(MessageCmd::OnStartJourneyPlay) > 0)
        Messager::Dispatch<Action<>>(MessageCmd::OnStartJourneyPlay, Action<>(&JourneyHandler::StartGameMode));
    else
        StartGameMode();
}

void JourneyHandler::StartGameMode() {
    JourneyDataMgr* data = Data();
    if (!data) return;
    JudgeActivityOpen();
    CommonHandler::DoSetCurrentScr(GameScr::JourneyPlay);
    if (data->IsGameEnd) StartGame();
    if (!data->HasLevel()) {
        // No playable record (a missing or damaged file, a finished week): nothing to play. Back to the map
        // instead of a page with an empty board.
        D::Error("[JourneyHandler] StartGameMode level {0} of week {1} cannot be built; back to the map",
                 data->StageData.LevelIndex(), data->StageData.WeekIndex());
        data->IsGameEnd = true;
        _isEnding = false;
        CommonHandler::DoSetCurrentScr(GameScr::Journey);
        ExitToMap(false);
        return;
    }
    InitActivityItem();
    _isEnding = false;
    if (Hooks.OpenJourneyPlay) Hooks.OpenJourneyPlay();
    if (auto* common = Common()) common->ResetStuckInfo();
    // A resumed level whose last answer was saved before its end ran ends now, instead of waiting for a find
    // that can no longer come.
    CheckGameEnd();
}

void JourneyHandler::StartGame() {
    JourneyDataMgr* data = Data();
    if (!data) return;
    if (auto* common = Common()) common->ResetLevelEndShowInterstitialTime();
    data->UpdateRestore();
    CleanupActivity(data->IsRestore);
    if (data->IsRestore)
        data->RestoreGame();
    else
        data->NewGame();
    data->IsGameEnd = false;
    if (Hooks.SetDictionaryLevel) Hooks.SetDictionaryLevel(data->StageData.GetVerseString());
}

void JourneyHandler::JudgeActivityOpen() {
    if (Hooks.IsButterflyUnlock) Hooks.IsButterflyUnlock();
}

// ---- judging ----

void JourneyHandler::DoSelectFinish(const Journey::SelectInfo& selectInfo) {
    JourneyDataMgr* data = Data();
    Journey::SelectResult r = Journey::SelectResult::None();
    if (data && !selectInfo.IsEmpty()) {
        r = data->DoSelectFinish(selectInfo.word);
        DealMultiLocationAnswer(r, selectInfo.connectList, false);
        if (!IsAnswerOrExtra(r)) {
            // Backwards only an answer counts; an extra word read backwards is not taken.
            Journey::SelectResult reversed = data->DoSelectFinish(engine::utf16::Reverse(selectInfo.word));
            DealMultiLocationAnswer(reversed, selectInfo.connectList, true);
            if (reversed.SelectType == SelectBoxResultType::Answer) r = std::move(reversed);
        }
        r.letterViews = selectInfo.connectList;
        data->UpdateSelectResultData(r, selectInfo.colorIndex);
        auto* common = Common();
        if (common) common->OnSelectFinish(r.SelectType);
        if (r.SelectType == SelectBoxResultType::Extra) {
            if (common && !common->HasShowExtraGuide()) Messager::Dispatch<>(MessageCmd::ShowExtraItem);
            if (common) {
                common->UpdateExtraCollectCount();
                r.extraCount = common->ExtraCollectCount();
            }
        } else if (r.SelectType == SelectBoxResultType::Answer) {
            CheckGameEnd();
        }
    }
    Messager::Dispatch<Journey::SelectResult>(MessageCmd::OnDealJourneySelectFinish, r);
}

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

bool JourneyHandler::IsAnswerOrExtra(const Journey::SelectResult& result) {
    return result.SelectType == SelectBoxResultType::Answer || result.SelectType == SelectBoxResultType::Extra;
}

bool JourneyHandler::IsAnswer(const Journey::SelectResult& result) {
    return result.SelectType == SelectBoxResultType::Answer;
}

// ---- the level's end ----

void JourneyHandler::CheckGameEnd() {
    JourneyDataMgr* data = Data();
    // A board that was never built has no answers; a page that is closing checks again when it reopens.
    if (!data || data->IsGameEnd || !data->HasLevel() || _isEnding) return;
    if (data->CheckGameEnd()) EndGameMode(true);
}

void JourneyHandler::EndGameMode(bool isFinish) {
    if (_isEnding) return;
    _isEnding = true;
    Messager::Dispatch<>(MessageCmd::EndJourneyPlayGameMode);
    if (isFinish) EndGame();
}

void JourneyHandler::EndGame() {
    JourneyDataMgr* data = Data();
    if (!data) return;
    data->StageData.MoveNextLevel();
    if (Hooks.UpdateLevelCount) Hooks.UpdateLevelCount();
    Messager::Dispatch<int>(MessageCmd::JourneyMoveNextLevel, data->StageData.LevelIndex());
    SettleActivity();
    if (DataMgr::Inst && DataMgr::Inst->AnalyzeDataMgr) DataMgr::Inst->AnalyzeDataMgr->UpdateTotalLevelFinished();
    AnalyzeMgr::SendTotalLevelDravikEvent();
    AnalyzeMgr::SendJourneyPlayLevelClearRecord();
    SaveGame();
}

void JourneyHandler::DoEndModeUIDealWith() {
    JourneyDataMgr* data = Data();
    if (!data) return;
    if (data->IsGameEnd) {
        ShowInterstitial(&JourneyHandler::CloseInterCallBack);
        return;
    }
    Messager::Dispatch<>(MessageCmd::CloseJourneyPlay);
    ExitToMap(false);
}

void JourneyHandler::ShowInterstitial(std::function<void(AdShowType)> action) {
    const char* position = IsCrumbsLevel() ? CrumbsLevelEndPosition : InitialsLevelEndPosition;
    _interstitial.Show(Hooks, position, std::move(action));
}

void JourneyHandler::CloseInterCallBack(AdShowType adShowType) {
    auto* common = Common();
    switch (adShowType) {
        case AdShowType::None:
            // A short pause with the input held, then the map.
            if (UIMgr::Inst) {
                UIMgr::Inst->SetInputActive(false);
                UIMgr::Inst->DelaySetInputActive(true, JourneyDefine::NoInterstitialInputPause,
                                                 &JourneyHandler::HideJourneyPlayToFinish);
            } else {
                TimerEvent::Add(JourneyDefine::NoInterstitialInputPause,
                                Action<>(&JourneyHandler::HideJourneyPlayToFinish), false);
            }
            break;
        case AdShowType::BeforeShow:
            // Never 0, which reads as "no ad is up".
            if (common)
                common->SetLevelEndShowInterstitialTime(
                    std::max(static_cast<float>(engine::Clock::RealSeconds()), 0.001f));
            break;
        case AdShowType::Close:
            if (common && common->LevelEndShowInterstitialTime > 0) HideJourneyPlayToFinish();
            break;
        default:
            break;
    }
}

void JourneyHandler::HideJourneyPlayToFinish() {
    Messager::Dispatch<>(MessageCmd::CloseJourneyPlay);
    Messager::Dispatch<>(MessageCmd::OnShowJourneyPlayFinish);
    if (auto* common = Common()) common->ResetLevelEndShowInterstitialTime();
    ExitToMap(true);
}

// ---- during play ----

void JourneyHandler::UpdateGameTime(float interval) {
    if (JourneyDataMgr* data = Data()) data->RestoreData().UpdateTime(interval);
    if (auto* common = Common()) common->UpdateTime(interval);
}

void JourneyHandler::DoShuffle() {
    if (JourneyDataMgr* data = Data()) data->RestoreData().IsShuffle = !data->RestoreData().IsShuffle;
}

void JourneyHandler::DoUpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder) {
    if (JourneyDataMgr* data = Data()) data->GridData.UpdateViewOrder(viewOrder);
}

void JourneyHandler::DoUpdateNeedRefreshView(bool need) {
    if (JourneyDataMgr* data = Data()) data->UpdateNeedRefreshView(need);
}

void JourneyHandler::DoUpdateNeedRefreshActivityView(bool need) {
    if (JourneyDataMgr* data = Data()) data->UpdateNeedRefreshActivityView(need);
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

// ---- chrysalis ----

void JourneyHandler::InitActivityItem() {
    if (IsCrumbsLevel()) InitButterflyActivity();
}

void JourneyHandler::CleanupActivity(bool isRestore) {
    // Whatever the kind of the level before: its chrysalis words belong to a board about to be rebuilt, and a
    // new level starts with no chrysalis collected.
    ClearButterflyActivity(isRestore);
}

void JourneyHandler::InitButterflyActivity() {
    JourneyDataMgr* data = Data();
    if (!data) return;
    if (!Hooks.IsButterflyUnlock || !Hooks.IsButterflyUnlock()) {
        CloseButterflyActivity();
        return;
    }
    if (!_randomBox.empty()) return;
    _randomBox = data->GetRandomList(JourneyDefine::LevelChrysalisMax - data->LevelChrysalisCount());
    if (!data->NeedRefreshView && !_randomBox.empty()) data->NeedRefreshActivityView = true;
    for (JourneyWordData* word : _randomBox) word->InitChrysalis(true);
}

void JourneyHandler::ClearButterflyActivity(bool isRestore) {
    _randomBox.clear();
    if (!isRestore)
        if (JourneyDataMgr* data = Data()) data->ClearLevelChrysalisCount();
}

void JourneyHandler::CloseButterflyActivity() {
    JourneyDataMgr* data = Data();
    for (JourneyWordData* word : _randomBox) word->InitChrysalis(false);
    if (data && !_randomBox.empty()) data->NeedRefreshActivityView = true;
    ClearButterflyActivity(false);
}

void JourneyHandler::CollectChrysalis() {
    if (JourneyDataMgr* data = Data()) data->AddLevelChrysalisCount(JourneyDefine::LevelChrysalisMax);
}

void JourneyHandler::SettleActivity() {
    JourneyDataMgr* data = Data();
    if (data && IsCrumbsLevel() && Hooks.SettleChrysalis) Hooks.SettleChrysalis(data->LevelChrysalisCount());
}

bool JourneyHandler::TryShowBoxAnimGuide() {
    JourneyDataMgr* data = Data();
    // Only Crumbs levels carry chrysalis boxes to point at.
    if (!data || !IsCrumbsLevel() || !Hooks.CanShowBoxChrysalis ||
        !Hooks.CanShowBoxChrysalis(data->LevelChrysalisCount()))
        return false;
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::PlayAnimGuide);
    return true;
}

}  // namespace game
