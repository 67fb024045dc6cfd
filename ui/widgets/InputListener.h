#pragma once
// Turns the pointer events of its node into callbacks: click, up, down, enter, exit, drag begin, dragging,
// drag end, and a long press once a press has been held longer than PressInterval. A long press swallows
// the click that follows it.
#include <optional>

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace game {

class InputListener : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
    ENGINE_COMPONENT(InputListener)
public:
    using Event = engine::UIEvent<const engine::PointerEventData&>;
    Event OnClick, OnUp, OnDown, OnEnter, OnExit, OnDragBegin, OnDragging, OnDragEnd, OnLongPress;
    static constexpr float PressInterval = 0.15f;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override { OnEnter.Invoke(e); }
    void OnPointerExit(engine::PointerEventData& e) override { OnExit.Invoke(e); }
    void OnBeginDrag(engine::PointerEventData& e) override { OnDragBegin.Invoke(e); }
    void OnDrag(engine::PointerEventData& e) override { OnDragging.Invoke(e); }
    void OnEndDrag(engine::PointerEventData& e) override { OnDragEnd.Invoke(e); }
    void Update() override;

private:
    bool _isPressing = false;
    std::optional<engine::PointerEventData> _downData;
    float _timer = 0;
    bool _isLongPressed = false;
};

}  // namespace game
