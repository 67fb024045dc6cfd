/*
 * Reads and writes the journey week and level straight in the save's journey section, with no copy
 * kept here, so each StageData object sees the same place.
 */
#include "journey/StageData.h"

#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game::Journey {

int StageData::LevelIndex() const {
    return Store().Journey->LevelIndex;
}
void StageData::SetLevelIndex(int index) {
    Store().Journey->LevelIndex = index;
}
int StageData::WeekIndex() const {
    return Store().Journey->WeekIndex;
}
void StageData::SetWeekIndex(int index) {
    Store().Journey->WeekIndex = index;
}

void StageData::UpdateWeekIndex(int weekIndex) {
    // Without this, setting the same week again would throw the player back to level 1.
    if (weekIndex == WeekIndex()) return;
    SetWeekIndex(weekIndex);
    SetLevelIndex(1);
}

std::string StageData::GetVerseString() const {
    return std::to_string(WeekIndex()) + "_" + std::to_string(LevelIndex());
}

}  // namespace game::Journey
