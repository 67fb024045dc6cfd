#include "engine/host/MousePointer.h"

namespace engine {

void MousePointer::Press(Vec2 at) {
    if (_held) Lift();  // the previous release never reached the window
    _last = at;
    _held = true;
    _input.PushPointer(PointerPhase::Down, at);
}

void MousePointer::Release(Vec2 at) {
    // A release after the press was already lifted (a captured mouse let go outside) is not a second one.
    if (!_held) return;
    _last = at;
    _held = false;
    _input.PushPointer(PointerPhase::Up, at);
}

void MousePointer::Move(Vec2 at, bool buttonHeld, bool inWindow) {
    if (_held && (!buttonHeld || !inWindow)) Lift();
    _last = at;
    _input.PushPointer(PointerPhase::Move, at);
}

void MousePointer::Lost() {
    if (_held) Lift();
}

void MousePointer::Lift() {
    _held = false;
    _input.PushPointer(PointerPhase::Up, _last);
}

}  // namespace engine
