#pragma once
// The journey's data manager. Its week half opens the week window on the device clock, keeps the level
// position and the saved record of the level in play and picks each level's record; its board half builds
// the level on the letter panel, judges drags under the Crumbs and Initials rules, reveals the crumbs and
// picks the words of the props and the chrysalises.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store/JourneyRestoreData.h"
#include "engine/base/DateTime.h"
#include "engine/loop/Random.h"
#include "journey/JourneyGridData.h"
#include "journey/JourneyPlayConfigData.h"
#include "journey/SelectResult.h"
#include "journey/StageData.h"
#include "play/model/PlayDataMgr.h"

namespace game {

class JourneyDataMgr : public PlayDataMgr {
public:
    static constexpr const char* CrumbRootPath = "Local/Config/Game/Crumbs";
    static constexpr const char* InitialsRootPath = "Local/Config/Game/Initials";

    Journey::StageData StageData;
    JourneyGridData GridData;

    // Memory only.
    bool IsOpen = false;  // the week window is open for the player now
    bool CanShowRedDot = false;

    JourneyDataMgr();
    ~JourneyDataMgr() override;

    // Kept in the journey section of the save.
    JourneyRestoreData& RestoreData() const;
    int PlayCrumbsCount() const;
    void SetPlayCrumbsCount(int count);
    int ComboIndex() const;
    void SetComboIndex(int index);
    engine::DateTime OpenTime() const;
    engine::DateTime CloseTime() const;
    bool IsJourneyUnlock() const;
    bool IsFirstJourneyInThisWeek() const;
    int DisplayedLevel() const;
    int LevelChrysalisCount() const;
    bool AlreadyShownNewbieGuide() const;

    // ---- set-up ----
    void Init();
    void InitDynamicConfig();
    void InitConfigData();
    JourneyPlayConfigData* ConfigData() const { return _configData.get(); }
    // The level's record for the stage and count, checked; none when there is none to play.
    std::optional<SingleJourneyConfig> CheckAndGetLevelConfig(const Journey::StageData& stageData, int playCrumbsCount);
    // The saved copy of the level in play, repaired from the level files when it is absent or damaged; none
    // when they cannot give one either.
    SingleJourneyConfig* GetConfig();
    // Whether a level is built on the panel (a level without a usable record is not).

    // ---- level start ----
    void NewGame();
    void RestoreGame();
    void UpdateRestore() { IsRestore = CheckRestore(); }
    bool CheckRestore();
    bool CheckSameConfig();
    void Cleanup(bool isNew);
    void ClearStore();
    void Release();

    // ---- the week ----
    void CheckIsOpen();
    // From the Monday 00:00 that opens the window up to, not including, the next Monday 00:00.
    bool CheckIsInOpenTime(const engine::DateTime& time) const;
    void NewActivity(const engine::DateTime& now);
    void SetJourneyUnlockState(bool isUnlock);
    std::string GetRemainTime() const;
    // Week number of a window opening on `openTime`, counted from JourneyBeginDay.
    static int WeekIndexOf(const engine::DateTime& openTime);
    // Monday 00:00 of the week holding `time`.
    static engine::DateTime WeekOpenTime(const engine::DateTime& time);

    // ---- flags and counters ----
    void UpdateCanShowRedDot(bool show) { CanShowRedDot = show; }
    void SetDisplayedLevel(int level);
    void SetFirstJourneyInThisWeekState(bool flag);
    void UpdateHasShowNewbie(bool shown);
    void AddLevelChrysalisCount(int max);
    void ClearLevelChrysalisCount();
    void UpdatePlayCrumbsCount() { SetPlayCrumbsCount(PlayCrumbsCount() + 1); }
    // "journey_crumbs_{level}" / "journey_initials_{level}"; empty without a level record.
    std::string GetLevelString() const;
    // The same for the level just finished (LevelIndex - 1).
    std::string GetLastLevelString() const;
    // The kind of the level in play; none without a level record.
    std::optional<JourneyType> CurrentJourneyType() const;

    // ---- the board ----
    void InitPlay();
    void InitWordCells();
    Journey::SelectResult DoSelectFinish(const std::string& word);
    // The word when it is one of the record's extras, else empty.
    std::string GetExtraByWord(const std::string& word) const;
    JourneyWordData* GetAnswerByWord(const std::string& word) const;
    // The judgement and the extra word it takes (empty when none).
    std::pair<SelectBoxResultType, std::string> CheckSelectResult(const std::string& word,
                                                                  const JourneyWordData* wordData,
                                                                  const std::string& extra) const;
    void UpdateSelectResultData(Journey::SelectResult& result, int colorIndex);
    void SetBoxFind(JourneyWordData& wordData, int colorIndex);
    void AddAnswerFinishWord(const std::string& word);
    void AddFindExtraWord(const std::string& word);
    void GenerateCrumbs(Journey::SelectResult& result);
    void UpdateCombo(SelectBoxResultType type);
    bool ExtraIsFind(const std::string& extra) const;
    bool IsAllAnswerShow() const;
    bool IsAllAnswerFind() const;
    bool CheckGameEnd();
    void CleanupCombo();
    // Initials: the words listed so far; Crumbs: every answer, in file order.
    const std::vector<std::string>& GetShowWord() const;
    // Initials: the tip line; Crumbs: empty.
    std::string GetWordTip() const;
    void GameRestore();
    // Up to `needItemCount` random unfound plain answers, for the chrysalises.
    std::vector<JourneyWordData*> GetRandomList(int needItemCount);

    // ---- the play data contract ----
    void UpdatePropsRecord(PropsType propsType) override;
    int CurRemainAnswers() override;
    std::optional<std::string> UpdateHintBoxData() override;
    std::vector<std::string> UpdateFireworkWord() override;
    const std::vector<std::string>& GetAllWords() override;
    int GetHintColorIndex(int id) override;

private:
    void FillConfig();

    std::unique_ptr<JourneyPlayConfigData> _configData;
};

}  // namespace game
