#pragma once
// The butterfly collection's data: the weekly activity itself, a thin view over the save's butterfly
// section (every stored member reads and writes the section in place), the reader of the butterfly config
// rows and a little memory-only state of the scene page. The rules that change it are ButterflyHandler's.
#include <map>
#include <vector>

#include "core/config/ConfButterflyWhole.h"
#include "core/data/ActivityDataBase.h"
#include "core/data/ButterFlySpectacle.h"
#include "engine/base/Math.h"

namespace game {

class AbTestMgr;

class ButterflyData;

class ButterflyDataMgr : public ActivityDataBase {
public:
    static constexpr int UnlockLevel = 31;
    static constexpr int ButterFlyChooseEmptyIndex = -1;
    static constexpr int ButterFlyChooseDefaultIndex = -2;

    // ---- the activity ----
    void Init(int level) override;
    bool FinalCheck(bool isOpen) override;
    void InitActivityData() override;
    void OnCheckFinish() override {}
    // Row 0 of the settings again. Without it (or with an unusable row) no window is built and the
    // activity stays closed.
    void InitConfigData();
    // The settings row in use; none when the config has no row 0.
    const ConfButterflyWhole* Config() const { return _hasConfig ? &_configDataWhole : nullptr; }

    // ---- tokens, chrysalises, pity counter ----
    int LevelChrysalisCount() const;
    int ButterFlyToken() const;
    void AddButterFlyToken(int count);
    void ConsumeButterFlyToken(int count);
    int GetUnhatchedChrysalisCount() const;
    void AddUnhatchedChrysalisCount(int count);
    void ConsumeUnhatchedChrysalisCount(int count);
    int ContinueHatchFailCount() const;
    void SetContinueHatchFailCount(int count);
    void AddContinueHatchFailCount();
    int LastChrysalisProgressCount() const;
    void SetLastChrysalisProgressCount(int count);

    // ---- hatching and ratings ----
    void AddButterFlyHatchList(int index);
    int GetAllButterFlyCount() const;
    int GetButterFlyStarRatings(int butterflyIndex) const;
    void AddButterFlyStarRatings(int butterflyIndex);
    int GetStarRatingMax() const;
    bool IsHatchedAllButterFly() const;
    bool IsHatchedAllButterFlyForSpectacle(ButterFlySpectacle spectacle) const;
    // Fills and returns the same list object every time: the next call overwrites it.
    const std::vector<int>& GetHatchedButterFlyList(ButterFlySpectacle spectacle);
    int GetCollectButterFlyCount(ButterFlySpectacle spectacle);
    int HatchedCount() const;
    bool IsHatched(int butterflyIndex) const;

    int GetSampleSceneButterflyCount() const;
    int GetSceneShowMaxCount() const;
    int GetRepeatExchangeTokenCount() const;
    int GetUnlockButterFlyNeedToken() const;
    int GetContinueRepeatMaxCount() const;
    float GetHatchButterFlyProbability() const;
    int GetUpgradeButterFlyNeedToken(int nowRating) const;
    int GetHatchButterFlyNeedChrysalis() const;
    std::string GetButterflyName(int butterflyIndex) const;

    // ---- display slots ----
    int GetButterFlyChooseIndex(int slotIndex) const;
    void SetButterFlyChooseIndex(int slotIndex, int butterflyIndex);
    int GetTempButterFlyChooseIndex(int slotIndex) const;
    void SetTempButterFlyChooseIndex(int slotIndex, int butterflyIndex);
    void ClearTempButterFlyChooseIndex() { _tempButterFlyChooseIndex.clear(); }

    // ---- new labels and red dots ----
    bool GetButterFlyNewLabel(int butterflyIndex) const;
    void SetButterFlyNewLabel(int butterflyIndex, bool isShown);
    void ResetButterFlyNewLabel();
    std::vector<int> GetShownNewLabelButterFlyIndex() const;
    const std::vector<int>& GetShownNewLabelList() const { return _shownNewLabelList; }
    void SetShownNewLabelList(const std::vector<int>* list);
    void AddShownNewLabelList(int butterflyIndex);

    // ---- guides and the rest ----
    int GetButterFlyRatingGuideStep() const;
    void SetButterFlyRatingGuideStep(int step);
    void SetLastHatchedButterflyIndex(int butterflyIndex);
    bool IsShowHatchGuide() const;
    bool IsShowHelpGuide() const;
    bool IsShowTokenGuide() const;
    void ShowHatchGuide(bool isShow);
    void ShowHelpGuide(bool isShow);
    void ShowTokenGuide(bool isShow);
    // Older callers' name for ShowHatchGuide.
    void SetIsShowHatchGuide(bool shown) { ShowHatchGuide(shown); }
    int ButterflyStageCleared() const;
    void SetButterflyStageCleared(int stage);

    void UpdateChrysalisIconPos(engine::Vec3 pos) { ChrysalisIconPos = pos; }
    void UpdateTokenStartPos(engine::Vec3 pos) { TokenStartPos = pos; }
    void UpdateTokenEndPos(engine::Vec3 pos) { TokenEndPos = pos; }
    void UpdateIsPlayingAniState(bool playing) { IsPlayingAni = playing; }
    void UpdateIsEditingState(bool editing) { IsEditing = editing; }
    void SetSelectSpectacle(ButterFlySpectacle spectacle) { SelectSpectacle = spectacle; }
    const std::vector<ButterFlySpectacle>& GetSpectacles() const { return _spectacles; }

    // Memory only, fresh at every start.
    engine::Vec3 ChrysalisIconPos{};
    engine::Vec3 TokenStartPos{};
    engine::Vec3 TokenEndPos{};
    bool IsPlayingAni = false;
    bool IsEditing = false;
    ButterFlySpectacle SelectSpectacle = ButterFlySpectacle::None;

private:
    static ButterflyData& Section();

    std::vector<ButterFlySpectacle> _spectacles{ButterFlySpectacle::First};
    std::map<int, int> _tempButterFlyChooseIndex;
    std::vector<int> _collectButterFlyList;
    std::vector<int> _shownNewLabelList;
    ConfButterflyWhole _configDataWhole;
    bool _hasConfig = false;
    bool _configUsable = false;
    // The level the player was last marked as exposed at: the scene re-checks every second, and marking
    // again at the same level would only repeat the native call and its log line.
    int _stainedLevel = -1;
    const AbTestMgr* _stainedBy = nullptr;
};

}  // namespace game
