#pragma once
// A main-level answer word. A found bonus word pays one coin per coin box.
#include <functional>

#include "play/model/BaseWordData.h"

namespace game {

class WordData : public BaseWordData {
public:
    // The main play rules plug in the payment: coins added without animation and the coin-change event with
    // the source "bonus_word". Unset, a bonus word pays nothing.
    static inline std::function<void(int coins)> PayBonusCoins;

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
