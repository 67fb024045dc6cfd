/*
 * Drives a level from start to way out through static functions, with the mode supplying data,
 * messages and its own steps. StartGameMode builds or resumes the level and opens the page, Judge
 * scores each drag, and an answer that completes the board leads through CheckGameEnd and
 * EndGameMode to EndGame, which counts and saves. DoEndModeUIDealWith then picks the way out, for
 * a finished level by way of the interstitial and HideToFinish. The ending flag, the chosen
 * chrysalis words and the interstitial are static members, so each mode has its own set, and they
 * last from one level to the next until cleared.
 */
#pragma once
// The shared level flow's definitions; a play handler's source includes this and instantiates its mode's flow.
#include <algorithm>
#include <type_traits>
#include <utility>

#include "core/GameContext.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
#include "core/data/DataMgr.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "meta/CommonHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/flow/LevelFlow.h"
#include "play/main/SelectBoxResultType.h"
#include "ui/shell/UIMgr.h"

namespace game {

template <class Mode>
GameContext& LevelFlow<Mode>::Context() {
    // Without the holder nothing of the flow runs (GetData() stops it first); the empty context only answers.
    static GameContext none;
    return DataMgr::Inst ? DataMgr::Inst->Context() : none;
}

template <class Mode>
void LevelFlow<Mode>::StartGameMode() {
    Data* data = Mode::GetData();
    if (!data) return;
    JudgeActivityOpen();
    CommonHandler::DoSetCurrentScr(Mode::Messages.PlayScreen);
    Mode::BeforeStart(*data);
    // A level still in progress skips the build and comes back with its data and chrysalis words
    // as they were.
    if (data->IsGameEnd) StartGame();
    // Setting IsGameEnd in this branch makes the next StartGameMode try the build again instead of
    // resuming a level that does not exist.
    if (!data->HasLevel()) {
        // No readable description: nothing to play, and no page with an empty board.
        data->IsGameEnd = true;
        _isEnding = false;
        Mode::LeaveUnbuilt(*data);
        return;
    }
    InitActivityItem();
    // Must be cleared before the CheckGameEnd call below, which returns at once while an ending is
    // under way.
    _isEnding = false;
    Mode::OpenPlayPage();
    if (CommonDataMgr* common = Common()) common->ResetStuckInfo();
    // A resumed level whose last answer was saved before its end ran ends now, instead of waiting for a
    // find that can no longer come.
    CheckGameEnd();
}

template <class Mode>
void LevelFlow<Mode>::StartGame() {
    Data* data = Mode::GetData();
    if (!data) return;
    if (CommonDataMgr* common = Common()) common->ResetLevelEndShowInterstitialTime();
    // Comes first because both the cleanup and the choice between restoring and starting anew read
    // IsRestore.
    data->UpdateRestore();
    // Has to precede the build: _randomBox holds plain pointers to the old board's words, and a
    // list left filled would also stop InitButterflyActivity from choosing new ones.
    CleanupActivity(data->IsRestore);
    if (data->IsRestore)
        data->RestoreGame();
    else
        data->NewGame();
    data->IsGameEnd = false;
    // Journey levels carry a prefix of their own, so that week 7 level 12 never reads as main "7_12".
    std::string levelName = data->StageData.GetVerseString();
    if constexpr (!std::is_same_v<Data, MainPlayDataMgr>) levelName = "J" + levelName;
    Context().Dictionary->SetDictionaryLevel(levelName);
}

template <class Mode>
void LevelFlow<Mode>::JudgeActivityOpen() {
    Context().Butterfly->IsButterflyUnlock();
}

template <class Mode>
typename LevelFlow<Mode>::Result LevelFlow<Mode>::Judge(const Info& info) {
    Data* data = Mode::GetData();
    Result r = Result::None();
    if (data && !info.IsEmpty()) {
        r = data->DoSelectFinish(info.word);
        Mode::CheckTraced(r, info, false);
        if (!IsAnswerOrExtra(r)) {
            // Backwards only an unfound answer counts; found answers and extra words keep the forward result.
            Result reversed = data->DoSelectFinish(engine::utf16::Reverse(info.word));
            Mode::CheckTraced(reversed, info, true);
            // If CAT is an unfound answer and the drag reads TAC, the forward try finds nothing
            // and the reversed one replaces it. A reversed word that is only an extra is dropped,
            // and r keeps the forward result.
            if (reversed.SelectType == SelectBoxResultType::Answer) r = std::move(reversed);
        }
        // Set after the two tries, so the tiles are on whichever result won, and before the update
        // that receives it.
        r.letterViews = info.connectList;
        data->UpdateSelectResultData(r, info.colorIndex);
        CommonDataMgr* common = Common();
        if (common) common->OnSelectFinish(r.SelectType);
        if (r.SelectType == SelectBoxResultType::Extra) {
            if (common && !common->HasShowExtraGuide()) Messager::Dispatch<>(MessageCmd::ShowExtraItem);
            if (common) {
                common->UpdateExtraCollectCount();
                // Read after the update, so the Judged message carries the new count.
                r.extraCount = common->ExtraCollectCount();
            }
        } else if (r.SelectType == SelectBoxResultType::Answer) {
            // Runs before Judged goes out. On the last answer the level has therefore already been
            // ended, counted and saved when that message is sent, and StageData has moved on to
            // the next level.
            CheckGameEnd();
        }
    }
    // An empty drag or absent data is announced too, with the None result, so each call sends one
    // Judged message.
    Messager::Dispatch<Result>(Mode::Messages.Judged, r);
    return r;
}

template <class Mode>
bool LevelFlow<Mode>::IsAnswerOrExtra(const Result& r) {
    return r.SelectType == SelectBoxResultType::Answer || r.SelectType == SelectBoxResultType::Extra;
}

template <class Mode>
bool LevelFlow<Mode>::IsAnswer(const Result& r) {
    return r.SelectType == SelectBoxResultType::Answer;
}

template <class Mode>
void LevelFlow<Mode>::CheckGameEnd() {
    Data* data = Mode::GetData();
    // A board that was never built has no answers and would read as finished; a page that is closing
    // checks again when it reopens.
    if (!data || data->IsGameEnd || !data->HasLevel() || _isEnding) return;
    if (data->CheckGameEnd()) EndGameMode(true);
}

template <class Mode>
void LevelFlow<Mode>::EndGameMode(bool isFinish) {
    if (_isEnding) return;
    // Set before the dispatch, so a listener that ends the level again returns at once. It stays
    // set until StartGameMode or Reset clears it.
    _isEnding = true;
    Messager::Dispatch<>(Mode::Messages.Ending);
    // Leaving by the back action only announces the ending; nothing is counted, settled or saved
    // here.
    if (isFinish) EndGame();
}

template <class Mode>
void LevelFlow<Mode>::EndGame() {
    Data* data = Mode::GetData();
    if (!data) return;
    Mode::BeforeMoveNext(*data);
    // From here on StageData describes the next level, so a step that needs the finished one
    // belongs in BeforeMoveNext. The Moved message carries the new index.
    data->StageData.MoveNextLevel();
    if (LevelEndAds* ads = Context().Ads; ads && ads->UpdateLevelCount) ads->UpdateLevelCount();
    Messager::Dispatch<int>(Mode::Messages.Moved, data->StageData.LevelIndex());
    SettleActivity();
    if (DataMgr::Inst && DataMgr::Inst->AnalyzeDataMgr) DataMgr::Inst->AnalyzeDataMgr->UpdateTotalLevelFinished();
    AnalyzeMgr::SendTotalLevelDravikEvent();
    Mode::SendLevelClear();
    // Last, so that one save covers the new level, the settled chrysalis and the finished-level
    // total.
    Context().Save->SaveGame();
}

template <class Mode>
void LevelFlow<Mode>::DoEndModeUIDealWith() {
    Data* data = Mode::GetData();
    if (!data) return;
    if (data->IsGameEnd) {
        ShowInterstitial(&LevelFlow::CloseInterCallBack);
        return;
    }
    Messager::Dispatch<>(Mode::Messages.Closed);
    Mode::LeaveUnfinished();
}

template <class Mode>
void LevelFlow<Mode>::ShowInterstitial(std::function<void(AdShowType)> callback) {
    // Static, so the reference handed over stays valid after this call returns.
    static const LevelEndAds none;
    _interstitial.Show(Context().Ads ? *Context().Ads : none, Mode::Rules().LevelEndPosition(), std::move(callback));
}

template <class Mode>
void LevelFlow<Mode>::CloseInterCallBack(AdShowType adShowType) {
    CommonDataMgr* common = Common();
    switch (adShowType) {
        case AdShowType::None:
            // A short pause with the input held; the way out comes after it or at once, as the rules say.
            if (Mode::Rules().LeavesAfterInputPause()) {
                if (UIMgr::Inst) {
                    UIMgr::Inst->SetInputActive(false);
                    // HideToFinish is passed along to run after the pause. Without a UIMgr there
                    // is no input to hold, and a timer supplies the same wait.
                    UIMgr::Inst->DelaySetInputActive(true, Mode::Messages.NoInterstitialInputPause,
                                                     &LevelFlow::HideToFinish);
                } else {
                    TimerEvent::Add(Mode::Messages.NoInterstitialInputPause, Action<>(&LevelFlow::HideToFinish), false);
                }
            } else {
                if (UIMgr::Inst) {
                    UIMgr::Inst->SetInputActive(false);
                    UIMgr::Inst->DelaySetInputActive(true, Mode::Messages.NoInterstitialInputPause);
                }
                HideToFinish();
            }
            break;
        case AdShowType::BeforeShow:
            // Never 0, which reads as "no ad is up".
            if (common)
                common->SetLevelEndShowInterstitialTime(
                    std::max(static_cast<float>(engine::Clock::RealSeconds()), 0.001f));
            break;
        case AdShowType::Close:
            // The time is above zero only after BeforeShow, and HideToFinish resets it, so a Close
            // with no show before it, or a second Close, does not open the way out again.
            if (common && common->LevelEndShowInterstitialTime > 0) HideToFinish();
            break;
        default:
            break;
    }
}

template <class Mode>
void LevelFlow<Mode>::HideToFinish() {
    Messager::Dispatch<>(Mode::Messages.Closed);
    Messager::Dispatch<>(Mode::Messages.FinishShown);
    if (CommonDataMgr* common = Common()) common->ResetLevelEndShowInterstitialTime();
    Mode::ShowFinish();
}

template <class Mode>
void LevelFlow<Mode>::DoShuffle() {
    if (Data* data = Mode::GetData()) data->RestoreData().IsShuffle = !data->RestoreData().IsShuffle;
}

template <class Mode>
void LevelFlow<Mode>::UpdateGameTime(float interval) {
    if (Data* data = Mode::GetData()) data->RestoreData().UpdateTime(interval);
    if (CommonDataMgr* common = Common()) common->UpdateTime(interval);
}

template <class Mode>
void LevelFlow<Mode>::DoUpdateNeedRefreshView(bool need) {
    if (Data* data = Mode::GetData()) data->UpdateNeedRefreshView(need);
}

template <class Mode>
void LevelFlow<Mode>::DoUpdateNeedRefreshActivityView(bool need) {
    if (Data* data = Mode::GetData()) data->UpdateNeedRefreshActivityView(need);
}

template <class Mode>
void LevelFlow<Mode>::InitActivityItem() {
    if (Mode::Rules().HasChrysalisWords()) InitButterflyActivity();
}

template <class Mode>
void LevelFlow<Mode>::CleanupActivity(bool isRestore) {
    // Whatever the kind of the level before: its chrysalis words belong to a board about to be rebuilt,
    // and a new level starts with no chrysalis collected.
    ClearButterflyActivity(isRestore);
}

template <class Mode>
void LevelFlow<Mode>::InitButterflyActivity() {
    Data* data = Mode::GetData();
    if (!data) return;
    if (!Context().Butterfly->IsButterflyUnlock()) {
        CloseButterflyActivity();
        return;
    }
    // Words already chosen for this board stay; reopening the page must not add a second choice on
    // top of them.
    if (!_randomBox.empty()) return;
    // Collected chrysalis count against the cap: with one already collected on a restored level,
    // one more word is asked for.
    _randomBox = data->GetRandomList(LevelChrysalisMax - data->LevelChrysalisCount());
    // The narrower refresh is requested only when no full one is pending.
    if (!data->NeedRefreshView && !_randomBox.empty()) data->NeedRefreshActivityView = true;
    for (Word* word : _randomBox) word->InitChrysalis(true);
}

template <class Mode>
void LevelFlow<Mode>::ClearButterflyActivity(bool isRestore) {
    // Only the pointers are dropped; the words belong to the board. The collected count survives a
    // restore and is cleared otherwise.
    _randomBox.clear();
    if (!isRestore)
        if (Data* data = Mode::GetData()) data->ClearLevelChrysalisCount();
}

template <class Mode>
void LevelFlow<Mode>::CloseButterflyActivity() {
    Data* data = Mode::GetData();
    // The words lose their mark, and the refresh is requested, before the list is emptied, since
    // both steps depend on what it holds.
    for (Word* word : _randomBox) word->InitChrysalis(false);
    if (data && !_randomBox.empty()) data->NeedRefreshActivityView = true;
    ClearButterflyActivity(false);
}

template <class Mode>
void LevelFlow<Mode>::CollectChrysalis() {
    if (Data* data = Mode::GetData()) data->AddLevelChrysalisCount(LevelChrysalisMax);
}

template <class Mode>
void LevelFlow<Mode>::SettleActivity() {
    Data* data = Mode::GetData();
    if (data && Mode::Rules().HasChrysalisWords()) Context().Chrysalis->SettleChrysalis(data->LevelChrysalisCount());
}

template <class Mode>
bool LevelFlow<Mode>::IsEnding() {
    return _isEnding;
}

template <class Mode>
const std::vector<typename LevelFlow<Mode>::Word*>& LevelFlow<Mode>::RandomBox() {
    return _randomBox;
}

template <class Mode>
void LevelFlow<Mode>::Reset() {
    _isEnding = false;
    _randomBox.clear();
    _interstitial.Reset();
    // Cancels the timed way out started when there was no UIMgr; left pending, it would open the
    // finish after the state was forgotten.
    TimerEvent::Remove(Action<>(&LevelFlow::HideToFinish));
}

template <class Mode>
CommonDataMgr* LevelFlow<Mode>::Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}

}  // namespace game
