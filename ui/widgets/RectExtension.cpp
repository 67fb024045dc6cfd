/*
 * Works out a layout rectangle's size and place in world units and tests points against it, with
 * the test built on the same rectangle. A missing rectangle gives a default one and contains no
 * point.
 */
#include "ui/widgets/RectExtension.h"

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/CameraExtension.h"

namespace game {

engine::Rect RectExtension::WordRect(const engine::RectTransform* rect) {
    if (!rect) return {};
    const engine::Vec3 scale = rect->GetNode()->LossyScale();
    const engine::Vec3 centre = rect->GetNode()->Position();
    const float w = rect->rect().width * scale.x;
    const float h = rect->rect().height * scale.y;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

bool RectExtension::InRect(const engine::RectTransform* rect, engine::Vec3 point, bool worldSpace, float rectScale) {
    if (!rect) return false;
    if (!worldSpace) {
        // The UI manager's camera comes first; the engine's main camera serves while there is no
        // manager or it has no camera.
        const engine::Camera* camera = UIMgr::Inst && UIMgr::Inst->MainCamera() ? UIMgr::Inst->MainCamera()
                                                                                : engine::Camera::Main();
        point = CameraExtension::ScreenToWorldPointExt(camera, point);
    }
    const engine::Rect r = WordRect(rect);
    // Scaling keeps the centre: a rectangle from x 2 to 4 with rectScale 1.5 is tested from 1.5 to
    // 4.5.
    const engine::Vec2 c = r.center();
    const float w = r.width * rectScale, h = r.height * rectScale;
    const float x0 = c.x - w / 2, y0 = c.y - h / 2;
    return point.x >= x0 && point.x < x0 + w && point.y >= y0 && point.y < y0 + h;
}

}  // namespace game
