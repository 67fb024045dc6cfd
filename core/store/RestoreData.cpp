/*
 * Clears the main level's progress or stores a new level description; clear first, since clearing
 * sets LevelIndex to 0.
 */
#include "core/store/RestoreData.h"

namespace game {

RestoreData& RestoreData::ClearStore() {
    LanguageCode.clear();
    ClearProgress();
    return *this;
}

void RestoreData::UpdateConfig(const SinglePlayConfig& config, int levelIndex, bool keepBonus) {
    Config.emplace();
    Config->CopyConfig(config);
    // Trims only the stored copy; the caller's config keeps its bonus list.
    if (!keepBonus) Config->bonus.clear();
    LevelIndex = levelIndex;
    ForgetAllWords();
}

}  // namespace game
