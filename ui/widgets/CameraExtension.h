#pragma once
// Screen to world through a camera, safe against points that are not numbers.
#include "engine/base/Math.h"

namespace engine {
class Camera;
}

namespace game {

class CameraExtension {
public:
    // (0, 0, 0) when x or y is not finite (the camera is not asked) or there is no camera.
    static engine::Vec3 ScreenToWorldPointExt(const engine::Camera* camera, engine::Vec3 screen);
};

}  // namespace game
