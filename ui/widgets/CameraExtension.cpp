/*
 * Converts a screen point to a world point, testing x and y but passing z on untested.
 */
#include "ui/widgets/CameraExtension.h"

#include <cmath>

#include "engine/ui/Camera.h"

namespace game {

engine::Vec3 CameraExtension::ScreenToWorldPointExt(const engine::Camera* camera, engine::Vec3 screen) {
    if (!camera || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return {0, 0, 0};
    return camera->ScreenToWorldPoint(screen);
}

}  // namespace game
