#pragma once
// A view of the play screens that templates may carry on a node; it adds nothing of its own.
#include "engine/object/Component.h"

namespace game {

class GridView : public engine::Component {
    ENGINE_COMPONENT(GridView)
};

}  // namespace game
