/*
 * Splits one drag between this scroll view and a recycling list that encloses what lies under the
 * pointer. At the start of the drag both are told, because the direction is not yet known; the
 * first move then fixes the direction, and later moves go to one side alone. The end is again sent
 * to both, so each start is matched. The state and the two targets last until the next drag
 * begins.
 */
#include "ui/widgets/UILoopScrollRect.h"

#include <cmath>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/UISystem.h"
#include "ui/framework/LoopView.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILoopScrollRect);

namespace {
const bool kFields =
    (engine::TemplateFields::RegisterLike(UILoopScrollRect::kClassName, engine::ScrollRect::kClassName), true);

// The nearest recycling list at or above `from`, other than `self`.
engine::Node* ListAbove(engine::Node* from, const engine::Node* self) {
    for (engine::Node* n = from; n; n = n->Parent())
        if (n != self && n->GetComponent<LoopView>()) return n;
    return nullptr;
}

// The nearest node at or above `from`, other than `self`, that handles H.
template <class H>
engine::Node* HandlerAbove(engine::Node* from, const engine::Node* self) {
    for (engine::Node* n = from; n; n = n->Parent())
        if (n != self && engine::ExecuteEvents::CanHandle<H>(n)) return n;
    return nullptr;
}
}  // namespace

void UILoopScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnBeginDrag(e);
    // Targets of the last drag are cleared before the early returns below, or this drag could be
    // sent on to an old list.
    _dragBeginObj = nullptr;
    _dragObj = nullptr;
    _state = State::None;
    if (!IsActiveAndEnabled()) return;
    engine::UISystem* ui = engine::UISystem::Of(GetNode());
    if (!ui) return;
    std::vector<engine::RaycastResult> hits;
    ui->RaycastAll(e.position, hits);
    for (const auto& hit : hits) {
        if (!hit.node || hit.node == GetNode()) continue;
        // The first hit that has a list at or above it decides, and hits without one are skipped.
        // The handlers are then searched from the list upward, so they may sit on the list or on a
        // node above it, and the two may differ.
        engine::Node* list = ListAbove(hit.node, GetNode());
        if (!list) continue;
        _dragBeginObj = HandlerAbove<engine::IBeginDragHandler>(list, GetNode());
        _dragObj = HandlerAbove<engine::IDragHandler>(list, GetNode());
        break;
    }
    if (engine::Node* begin = _dragBeginObj.GetLive())
        engine::ExecuteEvents::Execute<engine::IBeginDragHandler>(begin, e, &engine::IBeginDragHandler::OnBeginDrag);
}

void UILoopScrollRect::OnDrag(engine::PointerEventData& e) {
    if (_state == State::None) {
        // A tie counts as horizontal: a move of (3, 3) goes to the list, (2, 5) scrolls this view.
        // The deciding move itself scrolls neither.
        _state = std::fabs(e.delta.y) > std::fabs(e.delta.x) ? State::Vertical : State::Horizontal;
        return;
    }
    if (_state == State::Vertical) {
        engine::ScrollRect::OnDrag(e);
        return;
    }
    // The list may have gone during the drag, so its handle is checked on each move.
    if (engine::Node* target = _dragObj.GetLive(); target && IsActiveAndEnabled())
        engine::ExecuteEvents::Execute<engine::IDragHandler>(target, e, &engine::IDragHandler::OnDrag);
}

void UILoopScrollRect::OnEndDrag(engine::PointerEventData& e) {
    // Runs whatever the direction was, since this view's own drag was begun in either case.
    engine::ScrollRect::OnEndDrag(e);
    if (engine::Node* target = _dragObj.GetLive())
        engine::ExecuteEvents::Execute<engine::IEndDragHandler>(target, e, &engine::IEndDragHandler::OnEndDrag);
}

}  // namespace game
