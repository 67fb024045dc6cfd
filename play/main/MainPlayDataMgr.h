#pragma once
// The running main level's data. This holds what start-up and the other data managers need; the level
// model and judging build on it.
#include <string>
#include <vector>

#include "play/main/StageData.h"

namespace game {

class RestoreData;

class MainPlayDataMgr {
public:
    ::game::StageData StageData;
    // True while no main level runs: at start-up, and from a level's last answer to the next level.
    bool IsGameEnd = true;
    int ComboCountSinceLastPuppyFeedback = 3;

    // -1 means no combo.
    int ComboIndex() const;
    void SetComboIndex(int index);
    bool HasShowNewbieLast() const;
    int LevelChrysalisCount() const;
    ::game::RestoreData& RestoreData() const;

    void Init();
    void InitStageData();
    void CleanupCombo();
    void Release();
    void ClearFinishWords() { _finishWords.clear(); }
    void SetComboCountSinceLastPuppyFeedback(int count) { ComboCountSinceLastPuppyFeedback = count; }
    const std::vector<std::string>& GetFinishWord() const { return _finishWords; }

private:
    std::vector<std::string> _finishWords;
};

}  // namespace game
