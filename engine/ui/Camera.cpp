/*
 * Tracks the enabled cameras in one list shared by all players and converts between world units
 * and screen pixels for an orthographic view. Enabling a camera lists it and places it so that the
 * world origin sits at the view's lower left corner. Half the view height is orthographicSize, and
 * the width follows from the screen's shape.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
    FitToScreen();
}
void Camera::OnDisable() {
    auto& v = EnabledCameras();
    // Removing the pointer here keeps the list free of cameras that may be destroyed later.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// This is the live list, so enabling or disabling a camera while walking it invalidates the
// iteration.
const std::vector<Camera*>& Camera::AllEnabled() {
    return EnabledCameras();
}

Camera* Camera::Main() {
    return MainOf(Player::Current());
}

// The name decides first, then the order of enabling. A null player accepts cameras of every
// player, and the result is null when none fits.
Camera* Camera::MainOf(const Player* player) {
    Camera* first = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (player && c->GetPlayer() != player) continue;
        if (c->GetNode()->Name() == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    Player* p = GetPlayer();
    return p ? p->ScreenWidth() : 1080;
}
int Camera::pixelHeight() const {
    Player* p = GetPlayer();
    return p ? p->ScreenHeight() : 1920;
}

float Camera::PixelsPerUnit() const {
    return static_cast<float>(pixelHeight()) / std::max(orthographicSize * 2, 1e-6f);
}

void Camera::FitToScreen() {
    float h = orthographicSize * 2;
    float w = h * static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
    Vec3 p = GetNode()->Position();
    // With size 5 on 1080 by 1920 the view is 5.625 by 10 units, so the camera goes to 2.8125, 5.
    // Any x and y set before are replaced; a z other than 0 is kept.
    Vec3 want{w / 2, h / 2, p.z == 0 ? -10.0f : p.z};
    if (!(p == want)) GetNode()->SetPosition(want);  // a steady screen changes nothing
}

ScreenMapping ScreenMapping::For(const Camera* camera, int screenWidth, int screenHeight) {
    float size = camera ? camera->orthographicSize : 5.0f;
    // 1920 pixels over 10 units gives 192 pixels per unit; the lower bound avoids dividing by a
    // zero size.
    float ppu = static_cast<float>(screenHeight) / std::max(size * 2, 1e-6f);
    if (!camera) return {{0, 0}, ppu};
    Vec2 c = camera->GetNode()->Position().xy();
    float halfW = static_cast<float>(screenWidth) / ppu / 2;
    return {{c.x - halfW, c.y - size}, ppu};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    ScreenMapping m = ScreenMapping::For(this, pixelWidth(), pixelHeight());
    Vec2 s = m.WorldToScreen(world.xy());
    // The z is the depth relative to the camera, which ScreenToWorldPoint adds back, so a point
    // survives the round trip.
    return {s.x, s.y, world.z - GetNode()->Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    ScreenMapping m = ScreenMapping::For(this, pixelWidth(), pixelHeight());
    Vec2 w = m.ScreenToWorld(screen.xy());
    return {w.x, w.y, GetNode()->Position().z + screen.z};
}

}  // namespace engine
