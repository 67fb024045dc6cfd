#pragma once
// What a found main-level answer pays through its owner: a bonus word's coins, a chrysalis box's chrysalis.
// The grid hands its owner's rewards to every word and box it makes.
namespace game {

class FindRewards {
public:
    virtual ~FindRewards() = default;
    // Coins added without animation, with the coin-change event of the source "bonus_word".
    virtual void PayBonusCoins(int coins) = 0;
    // One more chrysalis for the level (at most 2).
    virtual void CollectChrysalis() = 0;
};

}  // namespace game
