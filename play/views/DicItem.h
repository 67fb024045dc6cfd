#pragma once
// The dictionary button of the side bar: shown while the game speaks English.
#include "play/views/SideItem.h"

namespace game {

class DicItem : public SideItem {
    ENGINE_COMPONENT(DicItem)
public:
    void Prepare() override { (void)IsUnlock(); }
    bool IsUnlock() override;
};

}  // namespace game
