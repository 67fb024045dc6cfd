#pragma once
// World rectangles of layout rectangles, and point tests against them.
#include "engine/base/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class RectExtension {
public:
    // The rectangle of size (width x lossy scale x, height x lossy scale y) centred on the node's world
    // position.
    static engine::Rect WordRect(const engine::RectTransform* rect);
    // Whether `point` (a screen point, converted by the main camera, unless `worldSpace`) lies in the world
    // rectangle scaled by `rectScale` about its centre; minimum edges count as in, maximum edges as out.
    static bool InRect(const engine::RectTransform* rect, engine::Vec3 point, bool worldSpace, float rectScale = 1);
};

}  // namespace game
