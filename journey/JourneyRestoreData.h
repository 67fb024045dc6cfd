/*
 * Holds what is needed to resume a journey level: its config, the words found or hinted, the order
 * they showed in, and the counters. Fields hands the saved members, each with its key, to a
 * visitor. The word list behind GetAllWords is left out of that, as it can be made again from
 * Config.
 */
#pragma once
// The saved state of the journey level in play.
#include <optional>
#include <string>
#include <vector>

#include "journey/SingleJourneyConfig.h"
#include "play/model/RestoreWordData.h"

namespace game {

class JourneyRestoreData {
public:
    int LevelIndex = 0;
    std::vector<RestoreWordData> AnswerProgress;
    std::vector<RestoreWordData> HintWord;
    // AddShowWord keeps each word once, whether it was found or hinted first.
    std::vector<std::string> ShowOrder;
    std::vector<std::string> ExtraProgress;
    std::vector<int> CrumbsBoxId;
    // Absent until a level is stored.
    std::optional<SingleJourneyConfig> Config;
    bool IsShuffle = false;
    float Time = 0;
    int HintCount = 0;
    int RefreshCount = 0;
    int FireworkCount = 0;
    int WrongCount = 0;
    int MaxComboCount = 0;

    JourneyRestoreData();

    // Keeps Config.
    JourneyRestoreData& ClearStore();
    void UpdateConfig(const SingleJourneyConfig& config, int levelIndex);
    void AddAnswer(const RestoreWordData& record);
    void AddHint(const RestoreWordData& record);
    // Appends unless already shown.
    void AddShowWord(const std::string& word);
    void AddCrumbsBoxId(int id) { CrumbsBoxId.push_back(id); }
    void UpdateTime(float seconds) { Time += seconds; }
    void CheatSetTime(float seconds) { Time = seconds; }
    // The level's answers followed by its extras.
    const std::vector<std::string>& GetAllWords();

    // A member added to the class is not visited until it is listed here.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("LevelIndex", self.LevelIndex);
        v("AnswerProgress", self.AnswerProgress);
        v("HintWord", self.HintWord);
        v("ShowOrder", self.ShowOrder);
        v("ExtraProgress", self.ExtraProgress);
        v("CrumbsBoxId", self.CrumbsBoxId);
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
    // Cache of GetAllWords. UpdateConfig and ClearStore empty it so that it is rebuilt from
    // Config; changing Config any other way leaves it as it was.
    std::vector<std::string> _allWords;
};

}  // namespace game
