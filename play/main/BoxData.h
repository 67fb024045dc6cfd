#pragma once
// A letter box of a main-level answer. A found chrysalis box collects the level's chrysalis.
#include <functional>

#include "play/model/BaseData.h"

namespace game {

class BoxData : public BaseData {
public:
    // The main play rules plug in the chrysalis collection (one more chrysalis for the level, at most 2).
    // Unset, a found chrysalis box collects nothing.
    static inline std::function<void()> CollectChrysalis;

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
        if (CollectChrysalis) CollectChrysalis();
    }
};

}  // namespace game
