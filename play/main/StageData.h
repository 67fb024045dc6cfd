#pragma once
// The player's place on the main ladder, read and written straight in the play section of the save.

namespace game {

class StageData {
public:
    // The level being played, or after a level's end the next one; 1-based.
    int LevelIndex() const;
    void SetLevelIndex(int index);
    int Version() const;
    void SetVersion(int version);

    void MoveNextLevel() { SetLevelIndex(LevelIndex() + 1); }
    void SetLevel(int index) { SetLevelIndex(index); }
    void CheatSetLevel(int index) { SetLevelIndex(index); }
};

}  // namespace game
