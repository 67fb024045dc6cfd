#pragma once
// The pointer and keys as the frame sees them. Hosts push raw events; the player applies them at the
// start of the frame, so every reader of one frame sees the same state.
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // screen pixels, origin at the lower-left corner
};

// Back is Escape on desktops; Backspace and Enter edit text fields.
enum class Key { Back, Other, Backspace, Enter, A };

class InputState {
public:
    // --- hosts ---
    void PushPointer(PointerPhase phase, Vec2 screenPosition);
    void PushKey(Key key);
    // Typed text (UTF-8), for text fields.
    void PushText(const std::string& utf8);

    // --- the player, at the start of a frame ---
    void BeginFrame();

    // --- readers ---
    // Events of this frame in the order they happened (the UI event system walks them).
    const std::vector<PointerEvent>& PointerEvents() const { return _frameEvents; }
    Vec2 PointerPosition() const { return _position; }
    bool PointerHeld() const { return _held; }
    bool PointerPressedThisFrame() const { return _pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
    bool BackPressedThisFrame() const { return _backThisFrame; }
    bool KeyPressedThisFrame(Key key) const;
    const std::vector<Key>& KeysThisFrame() const { return _frameKeys; }
    const std::string& TextThisFrame() const { return _frameText; }
    // A key or touch press began in this frame.
    bool AnyPressedThisFrame() const { return _pressedThisFrame || _keyThisFrame; }
    bool AnyHeld() const { return _held; }
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool on) { _multiTouch = on; }

private:
    std::vector<PointerEvent> _pending;
    std::vector<Key> _pendingKeys;
    std::vector<Key> _frameKeys;
    std::string _pendingText, _frameText;
    std::vector<PointerEvent> _frameEvents;
    Vec2 _position{};
    bool _held = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _backThisFrame = false;
    bool _keyThisFrame = false;
    bool _multiTouch = false;
};

}  // namespace engine
