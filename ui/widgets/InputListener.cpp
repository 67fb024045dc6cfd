/*
 * Tells a click from a long press by timing each press: pointer down starts the timer, Update runs
 * it, and the click handler checks whether it ran out.
 */
#include "ui/widgets/InputListener.h"

#include "engine/loop/Time.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InputListener);

void InputListener::OnPointerDown(engine::PointerEventData& e) {
    OnDown.Invoke(e);
    // Copied because OnLongPress fires later, from Update, after this call's event reference is
    // gone.
    _downData = e;
    _isPressing = true;
    _timer = 0;
    _isLongPressed = false;
}

void InputListener::OnPointerUp(engine::PointerEventData& e) {
    OnUp.Invoke(e);
    _downData.reset();
    _isPressing = false;
    _timer = 0;
}

void InputListener::OnPointerClick(engine::PointerEventData& e) {
    if (_isLongPressed) {
        _isLongPressed = false;
        return;
    }
    OnClick.Invoke(e);
}

void InputListener::Update() {
    if (!_isPressing) return;
    _timer += engine::Time::DeltaTime();
    if (_timer <= PressInterval) return;
    _isPressing = false;
    // Makes the click handler drop one click; a new press clears it too.
    _isLongPressed = true;
    if (_downData) OnLongPress.Invoke(*_downData);
}

}  // namespace game
