#pragma once
// The saved progress of a running level that both play modes keep alike: what was found and hinted, the
// time, the prop counters and the copy of the level's description. Each mode's restore record derives
// from it and adds its own members, so the shared fields and their stored names cannot drift apart.
#include <optional>
#include <string>
#include <vector>

#include "core/store/PropsType.h"
#include "core/store/RestoreWordData.h"

namespace game {

template <class TConfig>
class LevelProgress {
public:
    int LevelIndex = 0;
    std::vector<RestoreWordData> AnswerProgress;
    std::vector<RestoreWordData> HintWord;
    std::vector<std::string> ExtraProgress;
    // Absent until a level is stored.
    std::optional<TConfig> Config;
    bool IsShuffle = false;
    float Time = 0;
    int HintCount = 0;
    int RefreshCount = 0;
    int FireworkCount = 0;
    int WrongCount = 0;
    int MaxComboCount = 0;

    LevelProgress() { _allWords.reserve(8); }

    void AddAnswer(const RestoreWordData& record) { AnswerProgress.push_back(record); }
    void AddHint(const RestoreWordData& record) { HintWord.push_back(record); }
    void UpdateTime(float seconds) { Time += seconds; }
    void CheatSetTime(float seconds) { Time = seconds; }
    // One use of a prop in this level; other types count nothing.
    void CountProp(PropsType propsType) {
        switch (propsType) {
            case PropsType::Shuffle:
                RefreshCount += 1;
                break;
            case PropsType::Hint:
                HintCount += 1;
                break;
            case PropsType::Firework:
                FireworkCount += 1;
                break;
            default:
                break;
        }
    }
    // Whether anything was found or hinted: a level left without any of it starts afresh.
    bool HasProgress() const { return !AnswerProgress.empty() || !ExtraProgress.empty() || !HintWord.empty(); }

    void GenerateAllWords() {
        if (!Config) return;
        _allWords.insert(_allWords.end(), Config->answers.begin(), Config->answers.end());
        _allWords.insert(_allWords.end(), Config->extras.begin(), Config->extras.end());
    }
    // The level's answers followed by its extras (not saved; rebuilt from Config when empty).
    const std::vector<std::string>& GetAllWords() {
        if (_allWords.empty()) GenerateAllWords();
        return _allWords;
    }

protected:
    // Everything but Config: the level's description survives a clear.
    void ClearProgress() {
        LevelIndex = 0;
        AnswerProgress.clear();
        HintWord.clear();
        ExtraProgress.clear();
        _allWords.clear();
        IsShuffle = false;
        Time = 0;
        HintCount = 0;
        RefreshCount = 0;
        FireworkCount = 0;
        WrongCount = 0;
        MaxComboCount = 0;
    }
    // A new description was stored: the word cache follows it.
    void ForgetAllWords() { _allWords.clear(); }

    // The shared members under their stored names; each record's Fields visits them in its own place.
    template <class Self, class V>
    static void ProgressFields(Self& self, V& v) {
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
