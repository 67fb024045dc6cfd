#pragma once
// The empty base of pooled view items (lines, answer boxes, extra-word chips).
#include "engine/object/Component.h"

namespace game {

class RecyclableItem : public engine::Component {};

}  // namespace game
