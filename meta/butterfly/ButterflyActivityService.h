#pragma once
// The butterfly rules as the level flows see them: the chrysalis words at a level's start, the chrysalis
// boxes of a journey level, the settling at its end.
#include "core/GameContext.h"
#include "meta/butterfly/ButterflyHandler.h"

namespace game {

class ButterflyActivityService final : public ButterflyActivity, public ChrysalisSettling {
public:
    bool IsButterflyUnlock() override { return ButterflyHandler::IsUnlock(); }
    bool CanShowBoxChrysalis(int levelChrysalisCount) override {
        return ButterflyHandler::CanShowBoxChrysalis(levelChrysalisCount);
    }
    void SettleChrysalis(int levelChrysalisCount) override { ButterflyHandler::SettleChrysalis(levelChrysalisCount); }
};

}  // namespace game
