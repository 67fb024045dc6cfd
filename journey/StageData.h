#pragma once
// The player's place in the journey week: the week number and the level in play (or next), both kept in the
// journey section of the save. A namesake of the main ladder's StageData.
#include <string>

namespace game::Journey {

class StageData {
public:
    int LevelIndex() const;
    void SetLevelIndex(int index);
    int WeekIndex() const;
    void SetWeekIndex(int index);

    // A different week starts again at level 1; the same week keeps its level.
    void UpdateWeekIndex(int weekIndex);
    void MoveNextLevel() { SetLevelIndex(LevelIndex() + 1); }
    void SetLevel(int index) { SetLevelIndex(index); }
    void CheatSetLevel(int index) { SetLevel(index); }
    // The level just finished, once the index has moved on.
    int GetLastLevelVerseLevel() const { return LevelIndex() - 1; }
    // "week_level", the dictionary's key of the level in play: week 7, level 12 gives "7_12".
    std::string GetVerseString() const;
};

}  // namespace game::Journey
