#pragma once
// Sequences a journey level: entering the play screen behind the background transition, starting or
// resuming the level, judging each drag (forward, then reversed) with the check of where it was traced,
// the level's end with its bookkeeping, the level-end interstitial and the way back to the map, the
// chrysalis words of Crumbs levels, and the unlock of the mode from the main ladder.
//
// The level's life is the shared level flow's (play/flow/LevelFlow.h), which this handler derives from, so
// StartGameMode, StartGame, JudgeActivityOpen, Judge, IsAnswerOrExtra, IsAnswer, CheckGameEnd, EndGameMode,
// EndGame, DoEndModeUIDealWith, ShowInterstitial, CloseInterCallBack, UpdateGameTime, DoShuffle, the refresh
// flags, the chrysalis words (InitActivityItem ... SettleActivity), IsEnding and RandomBox are its own names;
// the running level's kind (Crumbs or Initials) picks the rules. What the flow asks of the pages (the play
// page opens with JourneyArg{IsFromHome = false}), the ad side, the save and the neighbouring features comes
// from the run's context (the data holder's), so the whole flow also runs without pages.
#include <string>
#include <vector>

#include "journey/SelectInfo.h"
#include "journey/SelectResult.h"
#include "platform/ads/AdShowType.h"
#include "play/flow/LevelFlow.h"

namespace game {

class JourneyDataMgr;
class JourneyWordData;
class LetterData;

// The journey's side of the shared level flow; its messages and steps are defined in its source.
using JourneyLevelMode = LevelMode<JourneyDataMgr, JourneyWordData, Journey::SelectInfo, Journey::SelectResult>;

extern template class LevelFlow<JourneyLevelMode>;

class JourneyHandler : public LevelFlow<JourneyLevelMode> {
public:
    // ---- starting ----
    static void TryStartGameMode();

    // ---- judging ----
    // Judges the drag and announces it (OnDealJourneySelectFinish); Judge also hands the result back.
    static void DoSelectFinish(const Journey::SelectInfo& selectInfo);
    static void DealMultiLocationAnswer(Journey::SelectResult& result,
                                        const std::vector<const LetterData*>& connectList, bool isReverse);

    // ---- the level's end ----
    static void HideJourneyPlayToFinish();

    // ---- during play ----
    // The answer area's rows, row by row (the Initials tip line among them).
    static void DoUpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder);

    // ---- mode and map ----
    static void CheckJourneyUnlock();
    static void DoUpdateRedDot(bool show);
    static bool IsAllLevelFinished();

    // ---- chrysalis (Crumbs levels only) ----
    static bool TryShowBoxAnimGuide();

private:
    friend JourneyLevelMode;

    static JourneyDataMgr* Data();
    static bool IsCrumbsLevel();
    static void ExitToMap(bool isFinishLevel);
};

}  // namespace game
