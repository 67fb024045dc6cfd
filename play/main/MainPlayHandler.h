#pragma once
// Sequences a main level: entering the play screen, starting or resuming the level, judging each drag,
// the level's end with its rewards and bookkeeping, the level-end interstitial and the way to the
// level-complete page, the Shuffle, the chrysalis words, the play guides and the play time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdShowType.h"
#include "play/main/SelectInfo.h"
#include "play/main/SelectResult.h"
#include "ui/framework/UIType.h"

namespace game {

class WordData;
class MainPlayDataMgr;
class PageArg;

// What the flow asks of the ad side, the save and the neighbouring features comes from the run's context
// (the data holder's); pages open through the context's page opener and the home screens through the home
// view manager when there are some, so the whole flow also runs headless.
class MainPlayHandler {
public:
    static void TryStartGameMode(const UIType& from);
    // The game's start straight into level 1 for a player under the newbie rule (GameMgr's
    // StartMainPlayFromLoading is meant to point here).
    static void StartFromLoading();
    static void StartGameMode();
    static void StartGame();
    static void JudgeActivityOpen();
    static void DoSelectFinish(const SelectInfo& selectInfo);
    // The same judgement, announced on the bus (OnDealSelectFinish) and also handed back to the caller: the
    // play page's panel draws what it returns.
    static SelectResult Judge(const SelectInfo& selectInfo);
    static bool IsAnswerOrExtra(const SelectResult& selectResult);
    static bool IsAnswer(const SelectResult& selectResult);
    static void CheckGameEnd();
    // The level's end (none or MainPlayFinish) or the back key's leave (Home).
    static void EndGameMode(const UIType* toUIType = nullptr);
    static void EndGame();
    static void DoEndModeUIDealWith();
    static void ShowInterstitial(std::function<void(AdShowType)> callback);
    static void CloseInterCallBack(AdShowType adShowType);
    static void HideMainPlayToFinish();
    static void DoShuffle();
    static void UpdateGameTime(float interval);
    static void DoUpdateNeedRefreshView(bool need);
    static void DoUpdateNeedRefreshActivityView(bool need);
    static bool UpdateNewbieLast();
    static bool TryShowNewbie();
    static bool TryShowShuffleGuide();
    static bool TryShowHintGuide();
    static bool TryShowFireworkGuide();
    static bool TryShowBoxAnimGuide();
    static void InitActivityItem();
    static void InitButterflyActivity();
    static void CleanupActivity(bool isRestore);
    static void ClearButterflyActivity(bool isRestore);
    static void CloseButterflyActivity();
    static void CollectChrysalis();
    static void SettleActivity();

    static bool IsEnding();
    static const std::vector<WordData*>& RandomBox();
    // Forgets the run's state (tests, a full reload).
    static void Reset();

private:
    // The level's life is the shared level flow's; the main ladder's own steps are this mode's.
    friend struct MainLevelMode;

    static MainPlayDataMgr* Data();
    static void OpenPage(const UIType& type, std::shared_ptr<PageArg> arg = nullptr);
    static void GameEnter();
    static void GameExitHome();
    static const UIType* EnteredFrom() { return _enterMainFrom; }

    static inline const UIType* _enterMainFrom = nullptr;
};

}  // namespace game
