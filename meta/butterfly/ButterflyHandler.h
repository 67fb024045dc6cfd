#pragma once
// The rules of the butterfly collection over ButterflyDataMgr: when the activity is open and where its
// entrances show, how a level's chrysalises are settled, when a hatch is possible and what it yields (with a
// pity rule), what a duplicate pays, how tokens unlock and upgrade, which pages open, and the display slots
// of each scene. Every change is announced on the bus.
#include <string>
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/base/DateTime.h"
#include "engine/base/Math.h"
#include "meta/butterfly/ButterflyFrom.h"

namespace engine {
class Random;
}

namespace game {

class ButterflyDataMgr;

class ButterflyHandler {
public:
    static constexpr int LevelChrysalisMax = 2;
    static constexpr int HomeShowLevel = 30;           // the home entrance: main level above this
    static constexpr int FinishShowLevel = 32;         // the level-finish entrance on the main screens: at least this
    static constexpr int JourneyFinishShowLevel = 30;  // ... and on the journey screens: above this
    // The failed-draw answer; never a butterfly id.
    static constexpr int NoButterfly = -1;

    // The draws' random numbers; the shared generator unless a test hands one over.
    static inline engine::Random* RandomSource = nullptr;

    static ButterflyDataMgr* Data();

    // ---- open state and entrances ----
    static bool IsUnlock();
    static void CheckActivityIsOpen();
    static bool HomeIsShowActivity();
    static bool FinishIsShowActivity();
    static bool IsUnlockFromFinish();
    static bool CheckShowGuideInFinish(int levelChrysalisCount);
    static engine::TimeSpan ActivityCloseTimeSpan();
    static std::string GetTimeCountdownStr();
    static std::string GetNextOpenDateStr();
    static bool IsShownNewLabel();
    static bool IsShownNewLabel(int butterflyIndex);

    // ---- chrysalises ----
    static int GetUnclaimedChrysalisCount(int levelChrysalisCount);
    static bool CanShowBoxChrysalis(int levelChrysalisCount);
    static void SettleChrysalis(int levelChrysalisCount);
    static void AddUnhatchedChrysalisCount(int count);
    static int HatchNextButterFlyNeedChrysalis();
    static float GetCollectChrysalisProgress(int oldCount);
    static float GetChrysalisProgress(ButterFlySpectacle spectacle);
    static std::string GetChrysalisProgressStr(ButterFlySpectacle spectacle);
    static bool IsCanHatchButterFly(ButterFlySpectacle spectacle);
    static bool IsCanSurplusChrysalis();
    static void CalculationChrysalisProgress(ButterFlySpectacle spectacle);
    static void CheckButterFlySceneState(ButterFlySpectacle spectacle) { CalculationChrysalisProgress(spectacle); }
    static void CheckHaveCanHatchButterFly(ButterFlySpectacle spectacle, float delay);
    static void ConsumeUnhatchedChrysalis(int needChrysalis);

    // ---- hatching, tokens, ratings ----
    // Spends the chrysalises and draws an id; NoButterfly when nothing could be drawn.
    static int CalculationHatchButterFlyIndex(ButterFlySpectacle spectacle);
    static bool IsHatchedButterFly(int butterflyIndex);
    static void HatchingButterFly(int butterflyIndex);
    static void ExchangeButterFlyToken();
    static void UnlockButterFly(int butterflyIndex);
    static bool IsCanUnlockButterFly();
    static void UpgradeButterFly(int butterflyIndex, float delay);
    static bool IsCanUpgradeButterFly(int rating);
    static bool IsMaxFromButterFlyStarRating(int butterflyIndex);

    // ---- scenes ----
    static bool IsUnLockScene(ButterFlySpectacle spectacle);
    static ButterFlySpectacle GetLastUnlockScene();
    static bool IsHatchedAllButterFly(ButterFlySpectacle spectacle);
    static bool IsHatchedAllButterFly();
    static bool IsBelongFromScene(ButterFlySpectacle spectacle, int butterflyIndex);
    // The scene-clear step; with one scene it never fires.
    static bool TryUnlockNextButterflyScene(ButterFlySpectacle curSpectacle);
    static void CheckButterFlyClear() {}

    // ---- pages and guides ----
    static void ShowButterFly(ButterflyFrom from);
    static void ShowButterFly(ButterFlySpectacle spectacle, ButterflyFrom from);
    static void ShowHatchGuide(engine::Vec3 iconPos);
    static bool TryShowButterflyGuide();
    static void ShowHelpGuide();
    static void UpdateShowHelpGuide();
    static void ShowHelp();
    static void ShowSelect();
    static void ShowButterflyTokenIntroduce(bool isFromCollection);
    static bool IsCanShowTokenGuide();
    static bool TryShowTokenGuide();
    static void ShowButterflyCollection();
    static void ClearTempButterFlyChooseIndex();

    // ---- display slots ----
    static std::vector<int> GetSelectedButterFlyList(ButterFlySpectacle spectacle);
    static int HatchedChangeDisplayButterFly(ButterFlySpectacle spectacle, int butterflyIndex);
    static bool IsEditedShowButterFly(ButterFlySpectacle spectacle);
    static void SaveTempChooseDefaultIndex(ButterFlySpectacle spectacle);
    static void EditDisplayButterfly(ButterFlySpectacle spectacle, int slotIndex, int butterflyIndex);
    static void ChooseDisplayButterFly(ButterFlySpectacle spectacle, int butterflyIndex);
    // True while the scene still has a free slot (the editor's add buttons show then).
    static bool IsBoothMaxCount(ButterFlySpectacle spectacle);
    static bool IsSceneShowFromButterFlyIndex(ButterFlySpectacle spectacle, int butterflyIndex);
    static std::vector<int> SortHatchedButterFlyList();
    static void DoUpdateIsEditing(bool flag);
    static bool IsCanEditDisplayButterfly();

    // The generator the butterfly draws and flights use.
    static engine::Random& Rand();

private:
    static int MainLevelIndex();
};

// The home page's share of the butterfly rules.
class HomeHandler {
public:
    static void JudgeActivityOpen() { ButterflyHandler::CheckActivityIsOpen(); }
};

}  // namespace game
