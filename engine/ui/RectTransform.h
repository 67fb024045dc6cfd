#pragma once
// The layout rectangle of a UI node: anchors in the parent's rectangle, a pivot, an anchored position and a
// size delta. It drives the node's local position (x, y; z is left alone), so the node's own transform
// carries scale and z rotation. Changes apply at once down the subtree.
#include <array>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Node.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Corner offsets from the anchors: lower-left and upper-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // In local space, relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    std::array<Vec3, 4> GetLocalCorners() const;
    // The box that holds the rectangle in `space`'s local coordinates (its world box with no space).
    Rect RectIn(const Node* space) const;
    // Size on one axis, anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rectangle `inset` from a parent edge with the given size (anchors move to that edge).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors (0,0)-(1,1), no offsets: fills the parent.
    void Stretch();

    Vec2 WorldToLocal(Vec2 world) const { return GetNode()->InverseTransformPoint(world); }
    Vec2 LocalToWorld(Vec2 local) const { return GetNode()->TransformPoint(local); }
    // Whether a world point lies in the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // Raised whenever rect() changes (size or pivot), for meshes and layout.
    unsigned RectVersion() const { return _rectVersion; }
    RectTransform* ParentRect() const;

    // Recomputes the local position and the rectangle from the parent's, then the children's.
    void Apply();

    void Awake() override;
    void OnParentChanged() override;

private:
    Vec2 AnchorReference() const;
    void SyncFromNode() const;

    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    mutable Vec2 _anchoredPosition{};
    mutable Vec2 _appliedLocal{};  // the local position we last set; moves of the node itself are folded back
    Rect _rect{};
    unsigned _rectVersion = 1;
    bool _applying = false;
};

}  // namespace engine
