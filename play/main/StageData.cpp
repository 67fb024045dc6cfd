/*
 * Moves the player along the ladder: the level number is read from and written to the save, and
 * the chapter pair is looked up from it. SetLevel and MoveNextLevel keep both in step;
 * SetLevelIndex alone leaves the pair as it was until UpdateRealVerseInfo runs.
 */
#include "play/main/StageData.h"

#include <fmt/format.h>

#include "core/ConfigMgr.h"
#include "core/D.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

int StageData::LevelIndex() const {
    return Store().Play->LevelIndex;
}
void StageData::SetLevelIndex(int index) {
    Store().Play->LevelIndex = index;
}
int StageData::Version() const {
    return Store().Play->Version;
}
void StageData::SetVersion(int version) {
    Store().Play->Version = version;
}

void StageData::UpdateRealVerseInfo() {
    const auto [section, level] = ConfigMgr::GetVerseSectionAndLevel(LevelIndex());
    VerseSection = section;
    VerseLevel = level;
}

void StageData::MoveNextLevel() {
    SetLevelIndex(LevelIndex() + 1);
    UpdateRealVerseInfo();
}

void StageData::SetLevel(int index) {
    SetLevelIndex(index);
    UpdateRealVerseInfo();
}

bool StageData::IsLastLevel() const {
    return VerseLevel == ConfigMgr::GetSectionLevelCount(VerseSection);
}

// From level 1 the answer is the previous chapter's level count: at chapter 3 level 1, with 20
// levels in chapter 2, this gives 20 and GetLastLevelVerseSection gives 2. Nothing comes before
// chapter 1 level 1, so there both log an error and return 1.
int StageData::GetLastLevelVerseLevel() const {
    if (VerseLevel != 1) return VerseLevel - 1;
    if (VerseSection > 1) return ConfigMgr::GetSectionLevelCount(VerseSection - 1);
    D::Error("[StageData] GetLastVerseLevel");
    return 1;
}

int StageData::GetLastLevelVerseSection() const {
    if (VerseLevel != 1) return VerseSection;
    if (VerseSection >= 2) return VerseSection - 1;
    D::Error("[StageData] GetLastLevelVerseSection");
    return 1;
}

std::string StageData::GetVerseString() const {
    return fmt::format("{}_{}", VerseSection + 1, VerseLevel + 1);
}

std::string StageData::GetLastVerseString() const {
    return fmt::format("{}_{}", GetLastLevelVerseSection() + 1, GetLastLevelVerseLevel() + 1);
}

}  // namespace game
