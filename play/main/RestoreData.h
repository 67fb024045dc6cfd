#pragma once
// The saved state of the running main level, so an interrupted level resumes where it was left.
#include <optional>
#include <string>
#include <vector>

#include "play/main/SinglePlayConfig.h"
#include "play/model/RestoreWordData.h"

namespace game {

class RestoreData {
public:
    std::string LanguageCode = "en-US";
    int LevelIndex = 0;
    std::vector<RestoreWordData> AnswerProgress;
    std::vector<RestoreWordData> HintWord;
    std::vector<std::string> ExtraProgress;
    // Absent until a level is stored.
    std::optional<SinglePlayConfig> Config;
    bool IsShuffle = false;
    float Time = 0;
    int HintCount = 0;
    int RefreshCount = 0;
    int FireworkCount = 0;
    int WrongCount = 0;
    int MaxComboCount = 0;

    RestoreData();

    // Keeps Config: the level's description survives a clear.
    RestoreData& ClearStore();
    // A fresh copy of the description; its bonus list is kept only for players in the bonus group.
    void UpdateConfig(const SinglePlayConfig& config, int levelIndex, bool keepBonus = false);
    void AddAnswer(const RestoreWordData& record) { AnswerProgress.push_back(record); }
    void AddHint(const RestoreWordData& record) { HintWord.push_back(record); }
    void UpdateTime(float seconds) { Time += seconds; }
    void CheatSetTime(float seconds) { Time = seconds; }
    void GenerateAllWords();
    // The level's answers followed by its extras.
    const std::vector<std::string>& GetAllWords();

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("LanguageCode", self.LanguageCode);
        v("LevelIndex", self.LevelIndex);
        v("AnswerProgress", self.AnswerProgress);
        v("HintWord", self.HintWord);
        v("ExtraProgress", self.ExtraProgress);
        v("Config", self.Config);
        v("IsShuffle", self.IsShuffle);
        v("Time", self.Time);
        v("HintCount", self.HintCount);
        v("RefreshCount", self.RefreshCount);
        v("FireworkCount", self.FireworkCount);
        v("WrongCount", self.WrongCount);
        v("MaxComboCount", self.MaxComboCount);
    }

private:
    std::vector<std::string> _allWords;
};

}  // namespace game
