#pragma once
// The player's place on the main ladder. The level number lives in the play section of the save; the
// chapter and level-in-chapter are kept in memory from the chapter table.
#include <string>

namespace game {

class StageData {
public:
    // In memory, 1-based.
    int VerseSection = 1;
    int VerseLevel = 1;

    // The level being played, or after a level's end the next one; 1-based.
    int LevelIndex() const;
    void SetLevelIndex(int index);
    int Version() const;
    void SetVersion(int version);

    void UpdateRealVerseInfo();
    void MoveNextLevel();
    void SetLevel(int index);
    void CheatSetLevel(int index) { SetLevel(index); }

    bool IsLastLevel() const;
    int GetNextVerseSection() const { return VerseSection + 1; }
    // The chapter and level-in-chapter of the level before the current one (the one just finished).
    int GetLastLevelVerseLevel() const;
    int GetLastLevelVerseSection() const;
    // The dictionary's level key: both numbers plus one, so chapter 1 level 1 gives "2_2".
    std::string GetVerseString() const;
    std::string GetLastVerseString() const;
};

}  // namespace game
