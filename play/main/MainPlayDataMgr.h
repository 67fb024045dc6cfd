#pragma once
// The model and the rules of the running main level: builds it from its saved description, locates the
// answers on the panel, judges dragged text, records what was found for resuming, keeps the combo and
// picks the words of the Hint and Firework props and the chrysalis words.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Random.h"
#include "play/main/GridData.h"
#include "play/main/MainPlayConfigData.h"
#include "play/main/SelectResult.h"
#include "play/main/StageData.h"
#include "play/model/ExtraData.h"
#include "play/model/PlayDataMgr.h"
#include "play/model/PlayDefine.h"
#include "play/model/WordIndex.h"

namespace game {

class RestoreData;

class MainPlayDataMgr : public PlayDataMgr {
public:
    static constexpr const char* RootPath = "Local/Config/Game/Play_pf";
    static constexpr const char* RootPath1 = "Local/Config/Game/Play_ps";
    static constexpr int LevelCount = 6730;

    ::game::StageData StageData;
    // Filled and emptied only by InitExtras and ClearExtras, which keep the index below in step.
    std::vector<ExtraData*> Extras;
    ::game::GridData GridData;

    MainPlayDataMgr();
    ~MainPlayDataMgr() override;

    // Kept in the save.
    int ComboIndex() const;
    void SetComboIndex(int index);
    bool HasShowShuffleGuide() const;
    bool HasShowHintGuide() const;
    bool HasShowFireworkGuide() const;
    bool HasShowNewbieLast() const;
    int LevelChrysalisCount() const;
    ::game::RestoreData& RestoreData() const;
    MainPlayConfigData* ConfigData() const { return _configData.get(); }

    void Init();
    void InitDynamicConfig();
    void InitConfigData();
    void InitStageData();
    void CheckAndLoadConfig();
    SinglePlayConfigPtr CheckAndGetLevelConfig(const ::game::StageData& stageData);
    bool CheckConfig();
    // The saved copy of the running level's description, repaired from the ladder when it is absent or
    // damaged; none when the ladder cannot give one either.
    SinglePlayConfig* GetConfig();
    void ClearStore();

    void NewGame();
    void RestoreGame();
    void InitPlay();
    void InitExtras(const std::vector<std::string>& extras);
    void GameRestore();
    void Cleanup(bool isNew);
    void CleanupCombo();
    void Release();
    void ClearExtras();

    // Locating answers: first start cell in row-major order, then the steps in StepList order.
    void InitWordCells();
    std::optional<std::vector<int>> SearchWordCells(const ::game::WordData& wordData);
    std::vector<int>* SearchWordCells(std::vector<int>& result, std::string_view word);
    bool SearchWordCells(const std::u16string& letters, const LetterData& start, PlayDefine::Step step,
                         std::vector<int>& result);

    // Judging and applying.
    SelectResult DoSelectFinish(const std::string& word);
    ExtraData* GetExtraByWord(std::string_view word) const;
    ::game::WordData* GetAnswerByWord(std::string_view word) const;
    SelectBoxResultType CheckSelectResult(std::string_view word, const ::game::WordData* wordData,
                                          const ExtraData* extra) const;
    SelectBoxResultType NewbieCheckSelectResult(std::string_view word) const;
    bool IsNewBieState() const;
    bool IsNewbieLast() const;
    bool IsSpecialLevel() const;
    void UpdateSelectResultData(SelectResult& selectResult, int colorIndex);
    void SetBoxFind(::game::WordData& wordData, int colorIndex);
    void AddAnswerFinishWord(const std::string& word);
    void AddFindExtraWord(const std::string& word);
    void UpdateCombo(SelectBoxResultType type);
    bool CheckGameEnd();
    bool IsAllAnswerFind() const;

    // The play data contract.
    void UpdatePropsRecord(PropsType propsType) override;
    int CurRemainAnswers() override;
    std::optional<std::string> UpdateHintBoxData() override;
    std::vector<std::string> UpdateFireworkWord() override;
    const std::vector<std::string>& GetAllWords() override;
    int GetHintColorIndex(int id) override;

    // Resume, chrysalis and flags.
    void UpdateRestore() { IsRestore = CheckRestore(); }
    bool CheckRestore();
    bool CheckSameConfig();
    std::vector<::game::WordData*> GetRandomList(int needItemCount);
    void AddLevelChrysalisCount(int max);
    void ClearLevelChrysalisCount();
    void UpdateShowShuffleGuide(bool shown);
    void UpdateShowHintGuide(bool shown);
    void UpdateShowFireworkGuide(bool shown);
    void UpdateShowNewbieLast(bool shown);

private:
    struct LevelRewards final : FindRewards {
        MainPlayDataMgr* owner = nullptr;
        void PayBonusCoins(int coins) override;
        void CollectChrysalis() override;
    };
    LevelRewards _rewards;

    std::unique_ptr<MainPlayConfigData> _configData;
    // Extra word text -> its first place in Extras.
    WordIndex _extraIndex;
};

}  // namespace game
