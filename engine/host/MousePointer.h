#pragma once
// The window's mouse as the game's one finger: the left button presses it. A press the window can no
// longer follow (the pointer left the window, the window lost the focus, or the release happened where the
// window could not see it) is lifted where the pointer was last seen, so no drag stays half done.
#include "engine/base/Math.h"
#include "engine/loop/Input.h"

namespace engine {

class MousePointer {
public:
    explicit MousePointer(InputState& input) : _input(input) {}

    void Press(Vec2 at);
    void Release(Vec2 at);
    // `buttonHeld`: whether the left button is down with this motion, as the window system reports it;
    // `inWindow`: whether the point lies inside the window (a held mouse is still reported outside it).
    void Move(Vec2 at, bool buttonHeld, bool inWindow = true);
    // The pointer left the window or the window lost the focus.
    void Lost();

    bool Held() const { return _held; }

private:
    void Lift();

    InputState& _input;
    Vec2 _last{};
    bool _held = false;
};

}  // namespace engine
