#include "engine/loop/Input.h"

namespace engine {

void InputState::PushPointer(PointerPhase phase, Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a NaN position would poison every hit test
    _pending.push_back({phase, p});
}

void InputState::PushKey(Key key) { _pendingKeys.push_back(key); }

void InputState::BeginFrame() {
    _frameEvents.clear();
    _frameEvents.swap(_pending);
    _pressedThisFrame = _releasedThisFrame = _backThisFrame = _keyThisFrame = false;
    for (const auto& e : _frameEvents) {
        _position = e.position;
        if (e.phase == PointerPhase::Down) {
            _held = true;
            _pressedThisFrame = true;
        } else if (e.phase == PointerPhase::Up) {
            _held = false;
            _releasedThisFrame = true;
        }
    }
    for (Key k : _pendingKeys) {
        _keyThisFrame = true;
        if (k == Key::Back) _backThisFrame = true;
    }
    _pendingKeys.clear();
}

}  // namespace engine
