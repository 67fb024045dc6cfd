#pragma once
// The extra-word counter and its red dot, app starts, the current screen, the loading-end flag, stuck
// detection and the level-end interstitial mark.
#include "core/data/GameScr.h"

namespace game {

class CommonData;
enum class SelectBoxResultType;

class CommonDataMgr {
public:
    // Seconds without a found word, and wrong selections in a row, after which the player counts as stuck.
    static constexpr float StuckTime = 30;
    static constexpr int StuckWrongCount = 4;

    int ExtraCollectCount() const;
    bool ShowExtraRed() const;
    bool HasShowExtraGuide() const;
    int TotalAppStart() const;

    GameScr CurrentGameScr = GameScr::Home;
    float TimeSinceLastFindWord = 0;
    int ContinuousWrongCount = 0;
    // Real time since start at which the level-end interstitial was about to show; 0 when none.
    float LevelEndShowInterstitialTime = 0;

    void PreInit() {}
    // The red dot is on whenever ten or more extra words wait to be claimed.
    void Init();
    void Release() {}

    void SetExtraCollectCount(int count);
    void UpdateExtraCollectCount();
    // A claim may take more than is there; the count never goes below 0.
    void CheckExtraCollectCount();
    void UpdateExtraRed(bool show);
    void UpdateHasShowExtraGuide(bool shown);
    void UpdateTotalAppStart();

    void SetCurrentGameScr(GameScr screen) { CurrentGameScr = screen; }
    bool IsLoadingEnd() const { return _loadingEnd; }
    void UpdateLoadingEnd(bool end) { _loadingEnd = end; }

    // Stuck detection: fed every frame of a running level and after every judged selection.
    void UpdateTime(float seconds);
    void OnSelectFinish(SelectBoxResultType result);
    void OnFindNewWord() { ResetStuckInfo(); }
    void ResetStuckInfo();

    void SetLevelEndShowInterstitialTime(float time) { LevelEndShowInterstitialTime = time; }
    void ResetLevelEndShowInterstitialTime() { LevelEndShowInterstitialTime = 0; }

private:
    static CommonData& Data();
    void ApplyRedDotRule();

    bool _loadingEnd = false;
    float _stuckTimer = 0;
    int _stuckWrongCounter = 0;
};

}  // namespace game
