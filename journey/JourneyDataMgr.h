#pragma once
// The journey mode's data. This holds what start-up and the other data managers need; the week window,
// the level files and the judging build on it.
#include <string>
#include <vector>

namespace game {

class JourneyRestoreData;

class JourneyDataMgr {
public:
    // Whether the week's journey is open for the player now; the week rules decide it.
    bool IsOpen = false;
    // True while no journey level runs.
    bool IsGameEnd = true;
    int ComboCountSinceLastPuppyFeedback = 3;

    int ComboIndex() const;
    void SetComboIndex(int index);
    int LevelChrysalisCount() const;
    bool IsJourneyUnlock() const;
    JourneyRestoreData& RestoreData() const;
    // Analytics' names of the journey level in play and of the one before it ("journey_crumbs_12",
    // "journey_initials_11"); empty while no level is stored.
    std::string GetLevelString() const;
    std::string GetLastLevelString() const;

    void Init();
    void Release();
    void ClearFinishWords() { _finishWords.clear(); }
    const std::vector<std::string>& GetFinishWord() const { return _finishWords; }

private:
    std::vector<std::string> _finishWords;
};

}  // namespace game
