/*
 * Collects raw input in pending buffers and turns it into one frame's state in BeginFrame. There
 * is no locking, so pushes and BeginFrame belong on the same thread.
 */
#include "engine/loop/Input.h"

namespace engine {

void InputState::PushPointer(PointerPhase phase, Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a NaN position would poison every hit test
    _pending.push_back({phase, p});
}

void InputState::PushKey(Key key) { _pendingKeys.push_back(key); }

void InputState::PushText(const std::string& utf8) {
    // Text that would pass 4096 bytes is dropped whole rather than cut, so no UTF-8 sequence is
    // split here.
    if (_pendingText.size() + utf8.size() <= 4096) _pendingText += utf8;  // a stuck key must not grow it forever
}

bool InputState::KeyPressedThisFrame(Key key) const {
    for (Key k : _frameKeys)
        if (k == key) return true;
    return false;
}

void InputState::BeginFrame() {
    _frameEvents.clear();
    _frameEvents.swap(_pending);
    // These flags last one frame, while _held carries over until an Up. A Down and Up in the same
    // frame set both flags and leave _held false.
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
    _frameKeys.swap(_pendingKeys);
    // After the swap this buffer holds the previous frame's keys; without the clear they would be
    // replayed.
    _pendingKeys.clear();
    _frameText.swap(_pendingText);
    _pendingText.clear();
}

}  // namespace engine
