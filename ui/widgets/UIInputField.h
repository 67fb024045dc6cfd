#pragma once
// The game's text field: the engine's input field that also tells of presses and releases.
#include "engine/ui/InputField.h"

namespace game {

class UIInputField : public engine::InputField {
    ENGINE_COMPONENT(UIInputField)
public:
    engine::UIEvent<> OnPointDownEvent;
    engine::UIEvent<> OnPointUpEvent;

    void OnPointerDown(engine::PointerEventData& e) override {
        engine::InputField::OnPointerDown(e);
        OnPointDownEvent.Invoke();
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        engine::Selectable::OnPointerUp(e);
        OnPointUpEvent.Invoke();
    }
};

}  // namespace game
