#pragma once
// Rectangle masks: everything below the node is clipped to its rectangle (a scissor on screen).
// RectMask2D clips by its rectangle alone; Mask clips by the rectangle of the graphic on its node and
// can hide that graphic. Rotated masks clip to their screen bounding box.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
public:
    RectMask2D() { AddUiRole(ui_role::RectMask); }
    // Shrinks the clip rectangle: left, bottom, right, top in local units.
    float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
};

class Mask : public Component {
    ENGINE_COMPONENT(Mask)
public:
    Mask() { AddUiRole(ui_role::Mask); }
    bool showMaskGraphic = true;
};

// Marks a canvas as taking hits: graphics whose nearest canvas has no enabled raycaster take none.
class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster)
public:
    GraphicRaycaster() { AddUiRole(ui_role::Raycaster); }
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
