#include "journey/StageData.h"

#include "core/store/StoreRoot.h"

namespace game::Journey {

int StageData::LevelIndex() const {
    return StoreRoot::Inst->Journey->LevelIndex;
}
void StageData::SetLevelIndex(int index) {
    StoreRoot::Inst->Journey->LevelIndex = index;
}
int StageData::WeekIndex() const {
    return StoreRoot::Inst->Journey->WeekIndex;
}
void StageData::SetWeekIndex(int index) {
    StoreRoot::Inst->Journey->WeekIndex = index;
}

void StageData::UpdateWeekIndex(int weekIndex) {
    if (weekIndex == WeekIndex()) return;
    SetWeekIndex(weekIndex);
    SetLevelIndex(1);
}

std::string StageData::GetVerseString() const {
    return std::to_string(WeekIndex()) + "_" + std::to_string(LevelIndex());
}

}  // namespace game::Journey
