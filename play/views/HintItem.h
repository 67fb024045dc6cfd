#pragma once
// The Hint prop's item of the side bar: a prop item with nothing of its own.
#include "play/views/PropsItem.h"

namespace game {

class HintItem : public PropsItem {
    ENGINE_COMPONENT(HintItem)
};

}  // namespace game
