#pragma once
// Sequences a journey level: entering the play screen behind the background transition, starting or
// resuming the level, judging each drag (forward, then reversed) with the check of where it was traced,
// the level's end with its bookkeeping, the level-end interstitial and the way back to the map, the
// chrysalis words of Crumbs levels, and the unlock of the mode from the main ladder.
#include <functional>
#include <string>
#include <vector>

#include "journey/SelectInfo.h"
#include "journey/SelectResult.h"
#include "platform/ads/AdShowType.h"

namespace game {

class JourneyDataMgr;
class JourneyWordData;
class LetterData;

// What the flow asks of the pages (the play page opens with JourneyArg{IsFromHome = false}), the ad side, the
// save and the neighbouring features comes from the run's context (the data holder's), so the whole flow
// also runs without pages.
class JourneyHandler {
public:
    // ---- starting ----
    static void TryStartGameMode();
    static void StartGameMode();
    static void StartGame();
    static void JudgeActivityOpen();

    // ---- judging ----
    static void DoSelectFinish(const Journey::SelectInfo& selectInfo);
    static void DealMultiLocationAnswer(Journey::SelectResult& result,
                                        const std::vector<const LetterData*>& connectList, bool isReverse);
    static bool IsAnswerOrExtra(const Journey::SelectResult& result);
    static bool IsAnswer(const Journey::SelectResult& result);

    // ---- the level's end ----
    static void CheckGameEnd();
    // Once per opening of the play page; `isFinish` false when the player leaves by the back action.
    static void EndGameMode(bool isFinish);
    static void EndGame();
    static void DoEndModeUIDealWith();
    static void ShowInterstitial(std::function<void(AdShowType)> action);
    static void CloseInterCallBack(AdShowType adShowType);
    static void HideJourneyPlayToFinish();

    // ---- during play ----
    static void UpdateGameTime(float interval);
    static void DoShuffle();
    // The answer area's rows, row by row (the Initials tip line among them).
    static void DoUpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder);
    static void DoUpdateNeedRefreshView(bool need);
    static void DoUpdateNeedRefreshActivityView(bool need);

    // ---- mode and map ----
    static void CheckJourneyUnlock();
    static void DoUpdateRedDot(bool show);
    static bool IsAllLevelFinished();

    // ---- chrysalis (Crumbs levels only) ----
    static void InitActivityItem();
    static void CleanupActivity(bool isRestore);
    static void InitButterflyActivity();
    static void ClearButterflyActivity(bool isRestore);
    static void CloseButterflyActivity();
    static void CollectChrysalis();
    static void SettleActivity();
    static bool TryShowBoxAnimGuide();

    static bool IsEnding();
    static const std::vector<JourneyWordData*>& RandomBox();
    // Forgets the run's state (tests, a full reload).
    static void Reset();

private:
    // The level's life is the shared level flow's; the journey's own steps are this mode's.
    friend struct JourneyLevelMode;

    static JourneyDataMgr* Data();
    static bool IsCrumbsLevel();
    static void ExitToMap(bool isFinishLevel);
};

}  // namespace game
