#pragma once
// A letter box of a main-level answer. A found chrysalis box collects the level's chrysalis.
#include "play/main/FindRewards.h"
#include "play/model/BaseData.h"

namespace game {

class BoxData : public BaseData {
public:
    // Its grid's owner; none (a grid on its own), a found chrysalis box collects nothing.
    FindRewards* Rewards = nullptr;

    bool IsChrysalis() const { return ItemType == CollectItemType::Chrysalis; }
    bool IsBonus() const { return ItemType == CollectItemType::Bonus; }
    bool IsEmpty() const { return ItemType == CollectItemType::None; }

    void InitBonus() { ItemType = CollectItemType::Bonus; }
    void InitChrysalis(bool isChrysalis) {
        ItemType = isChrysalis ? CollectItemType::Chrysalis : CollectItemType::None;
    }

    // Replayed finds (isRestore) never collect twice.
    void DoBeforeFind(bool isRestore) override {
        if (isRestore || IsFind || !IsChrysalis()) return;
        if (Rewards) Rewards->CollectChrysalis();
    }
};

}  // namespace game
