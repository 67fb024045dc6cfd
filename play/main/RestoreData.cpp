/*
 * Keeps a level's progress beside a copy of its description, and builds the joined word list from
 * that copy on first request.
 */
#include "play/main/RestoreData.h"

namespace game {

RestoreData::RestoreData() {
    _allWords.reserve(8);
}

RestoreData& RestoreData::ClearStore() {
    LanguageCode.clear();
    LevelIndex = 0;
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

void RestoreData::UpdateConfig(const SinglePlayConfig& config, int levelIndex, bool keepBonus) {
    Config.emplace();
    Config->CopyConfig(config);
    if (!keepBonus) Config->bonus.clear();
    LevelIndex = levelIndex;
    // The cached list came from the former description; emptying it makes GetAllWords build it
    // anew.
    _allWords.clear();
}

// Appends without clearing, so it needs an empty list: a second call would store every word twice.
void RestoreData::GenerateAllWords() {
    if (!Config) return;
    _allWords.insert(_allWords.end(), Config->answers.begin(), Config->answers.end());
    _allWords.insert(_allWords.end(), Config->extras.begin(), Config->extras.end());
}

const std::vector<std::string>& RestoreData::GetAllWords() {
    if (_allWords.empty()) GenerateAllWords();
    return _allWords;
}

}  // namespace game
