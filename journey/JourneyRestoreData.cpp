/*
 * Gathers the progress of a journey level for the save. UpdateConfig stores the level, the Add
 * methods append to its lists, and ClearStore empties them. Found and hinted words feed one shared
 * show order, and GetAllWords builds its list from the stored config on demand.
 */
#include "journey/JourneyRestoreData.h"

#include <algorithm>

namespace game {

JourneyRestoreData::JourneyRestoreData() {
    _allWords.reserve(8);
}

JourneyRestoreData& JourneyRestoreData::ClearStore() {
    LevelIndex = 0;
    ShowOrder.clear();
    CrumbsBoxId.clear();
    AnswerProgress.clear();
    ExtraProgress.clear();
    HintWord.clear();
    _allWords.clear();
    IsShuffle = false;
    Time = 0;
    HintCount = 0;
    WrongCount = 0;
    MaxComboCount = 0;
    RefreshCount = 0;
    FireworkCount = 0;
    return *this;
}

void JourneyRestoreData::UpdateConfig(const SingleJourneyConfig& config, int levelIndex) {
    Config.emplace();
    config.CopyToConfig(*Config);
    LevelIndex = levelIndex;
    // The list was built from the config before; left in place, GetAllWords would go on returning
    // that level's words.
    _allWords.clear();
}

void JourneyRestoreData::AddAnswer(const RestoreWordData& record) {
    AnswerProgress.push_back(record);
    AddShowWord(record.Word);
}

void JourneyRestoreData::AddHint(const RestoreWordData& record) {
    HintWord.push_back(record);
    AddShowWord(record.Word);
}

void JourneyRestoreData::AddShowWord(const std::string& word) {
    // A word hinted first and found later keeps its first place.
    if (std::find(ShowOrder.begin(), ShowOrder.end(), word) == ShowOrder.end()) ShowOrder.push_back(word);
}

const std::vector<std::string>& JourneyRestoreData::GetAllWords() {
    // Empty doubles as not built yet.
    if (_allWords.empty() && Config) {
        _allWords.insert(_allWords.end(), Config->answers.begin(), Config->answers.end());
        _allWords.insert(_allWords.end(), Config->extras.begin(), Config->extras.end());
    }
    return _allWords;
}

}  // namespace game
