#pragma once
// One letter box of a journey answer. Pooled: every reuse starts with Init.
#include "play/model/BaseData.h"

namespace game {

class JourneyWordData;

class JourneyBoxData : public BaseData {
public:
    // The word the box belongs to.
    JourneyWordData* WordData = nullptr;

    void InitWordData(JourneyWordData* word) { WordData = word; }
    void InitChrysalis(bool flag) { ItemType = flag ? CollectItemType::Chrysalis : CollectItemType::None; }
    bool IsChrysalis() const { return ItemType == CollectItemType::Chrysalis; }

    void Init(int x, int y, char16_t letter) override { BaseData::Init(x, y, letter); }
    void Cleanup() override {
        BaseData::Cleanup();
        WordData = nullptr;
    }
    // A live find of the chrysalis box collects the chrysalis; replayed finds of a resume never do.
    void DoBeforeFind(bool isRestore) override;
};

}  // namespace game
