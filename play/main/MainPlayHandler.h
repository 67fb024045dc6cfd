#pragma once
// Sequences a main level: entering the play screen, starting or resuming the level, judging each drag,
// the level's end with its rewards and bookkeeping, the level-end interstitial and the way to the
// level-complete page, the Shuffle, the chrysalis words, the play guides and the play time.
//
// The level's life is the shared level flow's (play/flow/LevelFlow.h), which this handler derives from, so
// StartGameMode, StartGame, JudgeActivityOpen, Judge, IsAnswerOrExtra, IsAnswer, CheckGameEnd, EndGame,
// DoEndModeUIDealWith, ShowInterstitial, CloseInterCallBack, DoShuffle, UpdateGameTime, the refresh flags,
// the chrysalis words (InitActivityItem ... SettleActivity), IsEnding and RandomBox are its own names. What
// the flow asks of the ad side, the save and the neighbouring features comes from the run's context (the
// data holder's); pages open through the context's page opener and the home screens through the home view
// manager when there are some, so the whole flow also runs headless.
#include <memory>
#include <vector>

#include "platform/ads/AdShowType.h"
#include "play/flow/LevelFlow.h"
#include "play/main/SelectInfo.h"
#include "play/main/SelectResult.h"
#include "ui/framework/UIType.h"

namespace game {

class WordData;
class MainPlayDataMgr;
class PageArg;

// The main ladder's side of the shared level flow; its messages and steps are defined in its source.
using MainLevelMode = LevelMode<MainPlayDataMgr, WordData, SelectInfo, SelectResult>;

extern template class LevelFlow<MainLevelMode>;

class MainPlayHandler : public LevelFlow<MainLevelMode> {
public:
    static void TryStartGameMode(const UIType& from);
    // The game's start straight into level 1 for a player under the newbie rule (GameMgr's
    // StartMainPlayFromLoading is meant to point here).
    static void StartFromLoading();
    // Judges the drag and announces it (OnDealSelectFinish); Judge also hands the result back.
    static void DoSelectFinish(const SelectInfo& selectInfo);
    // The level's end (none or MainPlayFinish) or the back key's leave (Home).
    static void EndGameMode(const UIType* toUIType = nullptr);
    static void HideMainPlayToFinish();
    static bool UpdateNewbieLast();
    static bool TryShowNewbie();
    static bool TryShowShuffleGuide();
    static bool TryShowHintGuide();
    static bool TryShowFireworkGuide();
    static bool TryShowBoxAnimGuide();
    // Forgets the run's state (tests, a full reload).
    static void Reset();

private:
    friend MainLevelMode;

    static MainPlayDataMgr* Data();
    static void OpenPage(const UIType& type, std::shared_ptr<PageArg> arg = nullptr);
    static void GameEnter();
    static void GameExitHome();
    // A level that could not be built: home again, with a toast, once the home page has finished closing
    // (the start's transition closed it; it cannot open again before).
    static void BackHomeAfterFailedStart();

    static inline const UIType* _enterMainFrom = nullptr;
};

}  // namespace game
