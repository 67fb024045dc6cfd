#pragma once
// One level's life, for every kind of level: the start or resume, the judging of each drag (forwards, then
// backwards), the props' bookkeeping, the level's end with its counters and save, the level-end interstitial
// and the way out, and the chrysalis words. `Mode` names the play mode's types and messages and does the
// few steps that are its own (where the player goes, what the start checks, the analytics record); the
// running level's `LevelRules` hold what differs between the main ladder, Crumbs and Initials levels.
//
// A Mode provides: types Data, Word, Info, Result; the messages Judged, Ending, Moved, Closed, FinishShown;
// PlayScreen; NoInterstitialInputPause; and the static steps GetData, Rules, CheckTraced, BeforeStart,
// LeaveUnbuilt, OpenPlayPage, BeforeMoveNext, SendLevelClear, LeaveUnfinished, ShowFinish.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/GameContext.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
#include "core/data/DataMgr.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "meta/CommonHandler.h"
#include "platform/ads/LevelEndInterstitial.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/flow/LevelRules.h"
#include "play/main/SelectBoxResultType.h"
#include "ui/shell/UIMgr.h"

namespace game {

template <class Mode>
class LevelFlow {
public:
    using Data = typename Mode::Data;
    using Word = typename Mode::Word;
    using Info = typename Mode::Info;
    using Result = typename Mode::Result;

    // A level holds at most this many chrysalis words.
    static constexpr int LevelChrysalisMax = 2;

    static GameContext& Context() {
        // Without the holder nothing of the flow runs (GetData() stops it first); the empty context only answers.
        static GameContext none;
        return DataMgr::Inst ? DataMgr::Inst->Context() : none;
    }

    // ---- starting ----

    static void StartGameMode() {
        Data* data = Mode::GetData();
        if (!data) return;
        JudgeActivityOpen();
        CommonHandler::DoSetCurrentScr(Mode::PlayScreen);
        Mode::BeforeStart(*data);
        if (data->IsGameEnd) StartGame();
        if (!data->HasLevel()) {
            // No readable description: nothing to play, and no page with an empty board.
            data->IsGameEnd = true;
            _isEnding = false;
            Mode::LeaveUnbuilt(*data);
            return;
        }
        InitActivityItem();
        _isEnding = false;
        Mode::OpenPlayPage();
        if (CommonDataMgr* common = Common()) common->ResetStuckInfo();
        // A resumed level whose last answer was saved before its end ran ends now, instead of waiting for a
        // find that can no longer come.
        CheckGameEnd();
    }

    static void StartGame() {
        Data* data = Mode::GetData();
        if (!data) return;
        if (CommonDataMgr* common = Common()) common->ResetLevelEndShowInterstitialTime();
        data->UpdateRestore();
        CleanupActivity(data->IsRestore);
        if (data->IsRestore)
            data->RestoreGame();
        else
            data->NewGame();
        data->IsGameEnd = false;
        Context().Dictionary->SetDictionaryLevel(data->StageData.GetVerseString());
    }

    static void JudgeActivityOpen() { Context().Butterfly->IsButterflyUnlock(); }

    // ---- judging ----

    // Judges the drag, announces the judgement on the mode's message and hands it back.
    static Result Judge(const Info& info) {
        Data* data = Mode::GetData();
        Result r = Result::None();
        if (data && !info.IsEmpty()) {
            r = data->DoSelectFinish(info.word);
            Mode::CheckTraced(r, info, false);
            if (!IsAnswerOrExtra(r)) {
                // Backwards only an unfound answer counts; found answers and extra words keep the forward result.
                Result reversed = data->DoSelectFinish(engine::utf16::Reverse(info.word));
                Mode::CheckTraced(reversed, info, true);
                if (reversed.SelectType == SelectBoxResultType::Answer) r = std::move(reversed);
            }
            r.letterViews = info.connectList;
            data->UpdateSelectResultData(r, info.colorIndex);
            CommonDataMgr* common = Common();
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
        Messager::Dispatch<Result>(Mode::Judged, r);
        return r;
    }

    static bool IsAnswerOrExtra(const Result& r) {
        return r.SelectType == SelectBoxResultType::Answer || r.SelectType == SelectBoxResultType::Extra;
    }
    static bool IsAnswer(const Result& r) { return r.SelectType == SelectBoxResultType::Answer; }

    // ---- the level's end ----

    static void CheckGameEnd() {
        Data* data = Mode::GetData();
        // A board that was never built has no answers and would read as finished; a page that is closing
        // checks again when it reopens.
        if (!data || data->IsGameEnd || !data->HasLevel() || _isEnding) return;
        if (data->CheckGameEnd()) EndGameMode(true);
    }

    // Once per opening of the play page; `isFinish` false when the player leaves by the back action.
    static void EndGameMode(bool isFinish) {
        if (_isEnding) return;
        _isEnding = true;
        Messager::Dispatch<>(Mode::Ending);
        if (isFinish) EndGame();
    }

    static void EndGame() {
        Data* data = Mode::GetData();
        if (!data) return;
        Mode::BeforeMoveNext(*data);
        data->StageData.MoveNextLevel();
        if (LevelEndAds* ads = Context().Ads; ads && ads->UpdateLevelCount) ads->UpdateLevelCount();
        Messager::Dispatch<int>(Mode::Moved, data->StageData.LevelIndex());
        SettleActivity();
        if (DataMgr::Inst && DataMgr::Inst->AnalyzeDataMgr) DataMgr::Inst->AnalyzeDataMgr->UpdateTotalLevelFinished();
        AnalyzeMgr::SendTotalLevelDravikEvent();
        Mode::SendLevelClear();
        Context().Save->SaveGame();
    }

    static void DoEndModeUIDealWith() {
        Data* data = Mode::GetData();
        if (!data) return;
        if (data->IsGameEnd) {
            ShowInterstitial(&LevelFlow::CloseInterCallBack);
            return;
        }
        Messager::Dispatch<>(Mode::Closed);
        Mode::LeaveUnfinished();
    }

    static void ShowInterstitial(std::function<void(AdShowType)> callback) {
        static const LevelEndAds none;
        _interstitial.Show(Context().Ads ? *Context().Ads : none, Mode::Rules().LevelEndPosition(),
                           std::move(callback));
    }

    static void CloseInterCallBack(AdShowType adShowType) {
        CommonDataMgr* common = Common();
        switch (adShowType) {
            case AdShowType::None:
                // A short pause with the input held; the way out comes after it or at once, as the rules say.
                if (Mode::Rules().LeavesAfterInputPause()) {
                    if (UIMgr::Inst) {
                        UIMgr::Inst->SetInputActive(false);
                        UIMgr::Inst->DelaySetInputActive(true, Mode::NoInterstitialInputPause,
                                                         &LevelFlow::HideToFinish);
                    } else {
                        TimerEvent::Add(Mode::NoInterstitialInputPause, Action<>(&LevelFlow::HideToFinish), false);
                    }
                } else {
                    if (UIMgr::Inst) {
                        UIMgr::Inst->SetInputActive(false);
                        UIMgr::Inst->DelaySetInputActive(true, Mode::NoInterstitialInputPause);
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
                if (common && common->LevelEndShowInterstitialTime > 0) HideToFinish();
                break;
            default:
                break;
        }
    }

    // The play page closes and the mode's way out of a finished level opens.
    static void HideToFinish() {
        Messager::Dispatch<>(Mode::Closed);
        Messager::Dispatch<>(Mode::FinishShown);
        if (CommonDataMgr* common = Common()) common->ResetLevelEndShowInterstitialTime();
        Mode::ShowFinish();
    }

    // ---- during play ----

    static void DoShuffle() {
        if (Data* data = Mode::GetData()) data->RestoreData().IsShuffle = !data->RestoreData().IsShuffle;
    }
    static void UpdateGameTime(float interval) {
        if (Data* data = Mode::GetData()) data->RestoreData().UpdateTime(interval);
        if (CommonDataMgr* common = Common()) common->UpdateTime(interval);
    }
    static void DoUpdateNeedRefreshView(bool need) {
        if (Data* data = Mode::GetData()) data->UpdateNeedRefreshView(need);
    }
    static void DoUpdateNeedRefreshActivityView(bool need) {
        if (Data* data = Mode::GetData()) data->UpdateNeedRefreshActivityView(need);
    }

    // ---- chrysalis words ----

    static void InitActivityItem() {
        if (Mode::Rules().HasChrysalisWords()) InitButterflyActivity();
    }
    static void CleanupActivity(bool isRestore) {
        // Whatever the kind of the level before: its chrysalis words belong to a board about to be rebuilt,
        // and a new level starts with no chrysalis collected.
        ClearButterflyActivity(isRestore);
    }
    static void InitButterflyActivity() {
        Data* data = Mode::GetData();
        if (!data) return;
        if (!Context().Butterfly->IsButterflyUnlock()) {
            CloseButterflyActivity();
            return;
        }
        if (!_randomBox.empty()) return;
        _randomBox = data->GetRandomList(LevelChrysalisMax - data->LevelChrysalisCount());
        if (!data->NeedRefreshView && !_randomBox.empty()) data->NeedRefreshActivityView = true;
        for (Word* word : _randomBox) word->InitChrysalis(true);
    }
    static void ClearButterflyActivity(bool isRestore) {
        _randomBox.clear();
        if (!isRestore)
            if (Data* data = Mode::GetData()) data->ClearLevelChrysalisCount();
    }
    static void CloseButterflyActivity() {
        Data* data = Mode::GetData();
        for (Word* word : _randomBox) word->InitChrysalis(false);
        if (data && !_randomBox.empty()) data->NeedRefreshActivityView = true;
        ClearButterflyActivity(false);
    }
    static void CollectChrysalis() {
        if (Data* data = Mode::GetData()) data->AddLevelChrysalisCount(LevelChrysalisMax);
    }
    static void SettleActivity() {
        Data* data = Mode::GetData();
        if (data && Mode::Rules().HasChrysalisWords())
            Context().Chrysalis->SettleChrysalis(data->LevelChrysalisCount());
    }

    static bool IsEnding() { return _isEnding; }
    static const std::vector<Word*>& RandomBox() { return _randomBox; }
    // Forgets the run's state (tests, a full reload).
    static void Reset() {
        _isEnding = false;
        _randomBox.clear();
        _interstitial.Reset();
        TimerEvent::Remove(Action<>(&LevelFlow::HideToFinish));
    }

private:
    static CommonDataMgr* Common() { return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr; }

    static inline bool _isEnding = false;
    static inline std::vector<Word*> _randomBox;
    static inline LevelEndInterstitial _interstitial;
};

}  // namespace game
