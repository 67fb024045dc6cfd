/*
 * Reads a node's position in the chosen space, changes it and writes it back in that same space;
 * both setters share one helper.
 */
#include "ui/widgets/TransformExtension.h"

#include "engine/object/Node.h"

namespace game {

namespace {
void Apply(engine::Node* node, const float* x, float y, bool isLocal, bool isAdd) {
    if (!node) return;
    engine::Vec3 p = isLocal ? node->LocalPosition() : node->Position();
    // A null x means the axis is left alone, which a plain 0 could not say, as 0 is a valid
    // position.
    if (x) p.x = isAdd ? p.x + *x : *x;
    p.y = isAdd ? p.y + y : y;
    if (isLocal)
        node->SetLocalPosition(p);
    else
        node->SetPosition(p);
}
}  // namespace

void TransformExtension::SetPositionY(engine::Node* node, float y, bool isLocal, bool isAdd) {
    Apply(node, nullptr, y, isLocal, isAdd);
}

void TransformExtension::SetPositionXY(engine::Node* node, float x, float y, bool isLocal, bool isAdd) {
    Apply(node, &x, y, isLocal, isAdd);
}

}  // namespace game
