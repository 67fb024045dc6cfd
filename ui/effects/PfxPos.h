#pragma once
// A marker of the effect preview: where a previewed effect starts and where it moves to (either may be
// left empty).
#include "engine/object/Component.h"
#include "engine/object/Node.h"

namespace game {

class PfxPos : public engine::Component {
    ENGINE_COMPONENT(PfxPos)
public:
    engine::Node* OriginPos = nullptr;
    engine::Node* TargetPos = nullptr;
};

}  // namespace game
