#pragma once
// A main-level answer word. A found bonus word pays one coin per coin box.
#include "play/main/FindRewards.h"
#include "play/model/BaseWordData.h"

namespace game {

class WordData : public BaseWordData {
public:
    // Its grid's owner; none (a grid on its own), a bonus word pays nothing.
    FindRewards* Rewards = nullptr;

    bool IsChrysalis() const { return WordType == ::game::WordType::Chrysalis; }
    bool IsBonus() const { return WordType == ::game::WordType::Bonus; }

    // Every box but the first becomes a coin.
    void InitBonus();
    // True: the last box becomes the chrysalis. False: back to a plain answer.
    void InitChrysalis(bool isChrysalis);
    void ResetNone();

    void DoBeforeFind(bool isRestore) override;
    // Coin boxes of the word: what it pays when found.
    int BonusCount() const;
};

}  // namespace game
