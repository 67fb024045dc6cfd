/*
 * Keeps the answer area's word list in step with the shared level progress. Call ClearStore before
 * UpdateConfig, because clearing sets LevelIndex back to 0.
 */
#include "core/store/JourneyRestoreData.h"

#include <algorithm>

namespace game {

JourneyRestoreData& JourneyRestoreData::ClearStore() {
    ClearProgress();
    ShowOrder.clear();
    CrumbsBoxId.clear();
    return *this;
}

void JourneyRestoreData::UpdateConfig(const SingleJourneyConfig& config, int levelIndex) {
    Config.emplace();
    config.CopyToConfig(*Config);
    LevelIndex = levelIndex;
    // GetAllWords rebuilds its list only when it is empty, so without this it would return the
    // previous level's words.
    ForgetAllWords();
}

void JourneyRestoreData::AddAnswer(const RestoreWordData& record) {
    LevelProgress::AddAnswer(record);
    AddShowWord(record.Word);
}

void JourneyRestoreData::AddHint(const RestoreWordData& record) {
    LevelProgress::AddHint(record);
    AddShowWord(record.Word);
}

// Finding A, hinting B and then finding B leaves ShowOrder as A, B.
void JourneyRestoreData::AddShowWord(const std::string& word) {
    if (std::find(ShowOrder.begin(), ShowOrder.end(), word) == ShowOrder.end()) ShowOrder.push_back(word);
}

}  // namespace game
