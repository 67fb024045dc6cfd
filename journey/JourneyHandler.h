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
#include "platform/ads/LevelEndInterstitial.h"

namespace game {

class JourneyDataMgr;
class JourneyWordData;

class JourneyHandler {
public:
    // What the flow asks of the home screens, the ad side and neighbouring features that come with their own
    // pages. Every entry is optional: unset, it does nothing (or answers "no"), so the whole flow also runs
    // without pages.
    struct Services : LevelEndAds {
        // The play page with JourneyArg{IsFromHome = false}; the game hands over the UI manager's opening.
        std::function<void()> OpenJourneyPlay;
        std::function<bool()> IsButterflyUnlock;  // re-evaluates the activity
        std::function<bool(int levelChrysalisCount)> CanShowBoxChrysalis;
        std::function<void(int levelChrysalisCount)> SettleChrysalis;
        std::function<void(const std::string& levelName)> SetDictionaryLevel;
    };
    static inline Services Hooks;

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

    static bool IsEnding() { return _isEnding; }
    static const std::vector<JourneyWordData*>& RandomBox() { return _randomBox; }
    // Forgets the run's state (tests, a full reload).
    static void Reset();

private:
    static JourneyDataMgr* Data();
    static bool IsCrumbsLevel();
    static void SaveGame();
    static void ExitToMap(bool isFinishLevel);

    static inline bool _isEnding = false;
    static inline std::vector<JourneyWordData*> _randomBox;
    static inline LevelEndInterstitial _interstitial;
};

}  // namespace game
