#pragma once
// Pointer event data and the handler interfaces components implement to receive UI events; ExecuteEvents
// finds the receivers (the node itself, or the nearest ancestor that handles the event).
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Node.h"
#include "engine/ui/UISystem.h"

namespace engine {

struct PointerEventData {
    Vec2 position{};               // screen pixels, origin lower-left
    Vec2 delta{};                  // since the previous event
    Vec2 pressPosition{};          // where the press began
    Handle<Node> pointerEnter;     // hovered
    Handle<Node> pointerPress;     // receives up and click
    Handle<Node> rawPointerPress;  // what was hit at the press
    Handle<Node> lastPress;
    Handle<Node> pointerDrag;             // receives the drag events
    RaycastResult pointerCurrentRaycast;  // what is under the pointer now (at release: where it ended)
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Base event data for selection events.
struct BaseEventData {
    Handle<Node> selected;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

class ExecuteEvents {
public:
    // Whether a live, enabled component of the node implements H.
    template <class H>
    static bool CanHandle(const Node* node) {
        if (!node || !node->ActiveInHierarchy()) return false;
        for (size_t i = 0; i < node->ComponentCount(); ++i) {
            Component* c = node->ComponentAt(i);
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
        }
        return false;
    }
    // The node itself or its nearest ancestor that handles H; null when none.
    template <class H>
    static Node* GetEventHandler(Node* node) {
        for (Node* n = node; n; n = n->Parent())
            if (CanHandle<H>(n)) return n;
        return nullptr;
    }
    // Calls `fn` on every handling component of the node; false when there was none.
    template <class H, class Data>
    static bool Execute(Node* node, Data& data, void (H::*fn)(Data&)) {
        if (!node || !node->ActiveInHierarchy()) return false;
        bool any = false;
        Handle<Node> guard(node);
        // Index loop and a live check: a handler may add components or destroy the node.
        for (size_t i = 0; i < node->ComponentCount() && guard.GetLive(); ++i) {
            Component* c = node->ComponentAt(i);
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) {
                (h->*fn)(data);
                any = true;
            }
        }
        return any;
    }
    // Executes on the nearest handler at or above `node`; returns that node, or null.
    template <class H, class Data>
    static Node* ExecuteHierarchy(Node* node, Data& data, void (H::*fn)(Data&)) {
        Node* target = GetEventHandler<H>(node);
        if (target) Execute<H>(target, data, fn);
        return target;
    }
};

}  // namespace engine
