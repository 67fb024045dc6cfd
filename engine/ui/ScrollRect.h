#pragma once
// A scroll view: the content moves under the viewport by drag, keeps going with inertia after release and,
// with the elastic movement type, springs back when pulled past its edge.
#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this node's rectangle
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    // 0..1 per axis; (0, 0) is the lower-left end of the content.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

    void OnInitializePotentialDrag(PointerEventData& e) override {
        _velocity = {0, 0};
        (void)e;
    }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override {
        _dragging = false;
        _velocity = {0, 0};
    }

private:
    RectTransform* View() const;
    // Bounds of the view and of the content in the view's local space.
    void Bounds(Rect& view, Rect& contentBounds) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    bool PointerInView(Vec2 screen, Vec2& local) const;
    static float RubberDelta(float overStretching, float viewSize);

    Vec2 _pointerStartLocal{}, _contentStart{}, _velocity{}, _prevPosition{};
    bool _dragging = false;
    bool _hasPrev = false;
    Vec2 _lastNormalized{-1, -1};
};

}  // namespace engine
