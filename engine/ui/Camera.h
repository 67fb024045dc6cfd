#pragma once
// An orthographic camera, 2 x orthographicSize world units tall. The main camera ("Main Camera") sits so
// that the world origin is the screen's lower-left corner.
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Player;

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float orthographicSize = 5;
    Color backgroundColor{0.957f, 0.937f, 0.902f, 1};

    // The camera of the node named "Main Camera" of the current player's scene, else the first camera
    // enabled there; null when none.
    static Camera* Main();
    static Camera* MainOf(const Player* player);
    // Every enabled camera of every player, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled();

    int pixelWidth() const;
    int pixelHeight() const;
    float PixelsPerUnit() const;
    // Screen pixels (origin lower-left) <-> world; z is kept as the distance from the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Centres the camera on the screen so that the world origin is the lower-left corner.
    void FitToScreen();

    void OnEnable() override;
    void OnDisable() override;
};

// The mapping a camera gives, usable without one (tests, scenes before the camera exists).
struct ScreenMapping {
    Vec2 worldOrigin;     // world point at the screen's lower-left corner
    float pixelsPerUnit;  // screen pixels per world unit
    static ScreenMapping For(const Camera* camera, int screenWidth, int screenHeight);
    Vec2 WorldToScreen(Vec2 w) const { return (w - worldOrigin) * pixelsPerUnit; }
    Vec2 ScreenToWorld(Vec2 s) const { return s / pixelsPerUnit + worldOrigin; }
};

}  // namespace engine
