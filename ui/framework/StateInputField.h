#pragma once
// A text field that also tells of presses and, every frame it is selected, of its selection.
#include "engine/ui/InputField.h"

namespace game {

class StateInputField : public engine::InputField {
    ENGINE_COMPONENT(StateInputField)
public:
    engine::UIEvent<> OnPointDownEvent;
    engine::UIEvent<> OnSelectEvent;

    void OnPointerDown(engine::PointerEventData& e) override {
        engine::InputField::OnPointerDown(e);
        OnPointDownEvent.Invoke();
    }
    void OnUpdateSelected(engine::BaseEventData& e) override {
        engine::InputField::OnUpdateSelected(e);
        OnSelectEvent.Invoke();
    }
};

}  // namespace game
