#pragma once
// A vertical scroll view that sits inside a horizontal recycling list: the first move of a drag decides
// who takes it. A mostly vertical gesture scrolls this view; a mostly horizontal one is handed, whole, to
// the recycling list under the pointer, so the list pages instead.
#include "engine/object/Object.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class UILoopScrollRect : public engine::ScrollRect {
    ENGINE_COMPONENT(UILoopScrollRect)
public:
    enum class State { None = 0, Horizontal = 1, Vertical = 2 };

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    State DragState() const { return _state; }

private:
    engine::Handle<engine::Node> _dragBeginObj;
    engine::Handle<engine::Node> _dragObj;
    State _state = State::None;
};

}  // namespace game
