#pragma once
// One level's life, for every kind of level: the start or resume, the judging of each drag (forwards, then
// backwards), the props' bookkeeping, the level's end with its counters and save, the level-end interstitial
// and the way out, and the chrysalis words. `Mode` names the play mode's types and messages and does the
// few steps that are its own (where the player goes, what the start checks, the analytics record); the
// running level's `LevelRules` hold what differs between the main ladder, Crumbs and Initials levels.
//
// A mode is a LevelMode of its data, word, drag and judgement types; its source defines the mode's Messages
// and steps.
//
// A play handler derives from its mode's flow, so the flow's operations are the handler's own names; the
// definitions are in LevelFlowImpl.h, instantiated once in the handler's source.
#include <functional>
#include <utility>
#include <vector>

#include "core/MessageCmd.h"
#include "core/data/GameScr.h"
#include "platform/ads/AdShowType.h"
#include "platform/ads/LevelEndInterstitial.h"
#include "play/flow/LevelRules.h"

namespace game {

class CommonDataMgr;
struct GameContext;

// The messages a mode's level flow sends, its play screen and its pause when no interstitial shows.
struct LevelMessages {
    MessageCmd Judged;
    MessageCmd Ending;
    MessageCmd Moved;
    MessageCmd Closed;
    MessageCmd FinishShown;
    GameScr PlayScreen;
    float NoInterstitialInputPause;
};

// A play mode as the level flow sees it. Each mode defines these members for its own types.
template <class DataT, class WordT, class InfoT, class ResultT>
struct LevelMode {
    using Data = DataT;
    using Word = WordT;
    using Info = InfoT;
    using Result = ResultT;
    static const LevelMessages Messages;

    static Data* GetData();
    // The running level's rules.
    static const LevelRules& Rules();
    // Where a judged word was traced, when the mode cares (`isReverse`: judged backwards).
    static void CheckTraced(Result& result, const Info& info, bool isReverse);
    // Before a level starts or resumes.
    static void BeforeStart(Data& data);
    // A level that cannot be built: say so and leave.
    static void LeaveUnbuilt(Data& data);
    static void OpenPlayPage();
    // At the level's end, before the next level is counted.
    static void BeforeMoveNext(Data& data);
    static void SendLevelClear();
    // Left unfinished, by the back action.
    static void LeaveUnfinished();
    // After a finished level, once the play page has closed.
    static void ShowFinish();
};

template <class Mode>
class LevelFlow {
public:
    using Data = typename Mode::Data;
    using Word = typename Mode::Word;
    using Info = typename Mode::Info;
    using Result = typename Mode::Result;

    // A level holds at most this many chrysalis words.
    static constexpr int LevelChrysalisMax = 2;

    static GameContext& Context();

    // ---- starting ----

    static void StartGameMode();

    static void StartGame();

    static void JudgeActivityOpen();

    // ---- judging ----

    // Judges the drag, announces the judgement on the mode's message and hands it back.
    static Result Judge(const Info& info);

    static bool IsAnswerOrExtra(const Result& r);
    static bool IsAnswer(const Result& r);

    // ---- the level's end ----

    static void CheckGameEnd();

    // Once per opening of the play page; `isFinish` false when the player leaves by the back action.
    static void EndGameMode(bool isFinish);

    static void EndGame();

    static void DoEndModeUIDealWith();

    static void ShowInterstitial(std::function<void(AdShowType)> callback);

    static void CloseInterCallBack(AdShowType adShowType);

    // The play page closes and the mode's way out of a finished level opens.
    static void HideToFinish();

    // ---- during play ----

    static void DoShuffle();
    static void UpdateGameTime(float interval);
    static void DoUpdateNeedRefreshView(bool need);
    static void DoUpdateNeedRefreshActivityView(bool need);

    // ---- chrysalis words ----

    static void InitActivityItem();
    static void CleanupActivity(bool isRestore);
    static void InitButterflyActivity();
    static void ClearButterflyActivity(bool isRestore);
    static void CloseButterflyActivity();
    static void CollectChrysalis();
    static void SettleActivity();

    static bool IsEnding();
    static const std::vector<Word*>& RandomBox();
    // Forgets the run's state (tests, a full reload).
    static void Reset();

private:
    static CommonDataMgr* Common();

    static inline bool _isEnding = false;
    static inline std::vector<Word*> _randomBox;
    static inline LevelEndInterstitial _interstitial;
};

}  // namespace game
