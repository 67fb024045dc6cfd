/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a node
 * position. Setters store their values and end in Apply, which reads the parent's rectangle,
 * updates this one and then goes down to the children. Code elsewhere may also move the node
 * directly; SyncFromNode folds such a move into the anchored position, so it must run before that
 * value is read or replaced.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

// Looks at the immediate parent only, so a plain node in between cuts the link to a rectangle
// further up.
RectTransform* RectTransform::ParentRect() const {
    Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Adds only the difference from the last applied position: applied at x 10 and found at 15, the
// anchored x grows by 5. A second call then adds nothing.
void RectTransform::SyncFromNode() const {
    if (!GetNode()) return;
    Vec2 local = GetNode()->LocalPosition().xy();
    if (!(local == _appliedLocal)) {
        _anchoredPosition += local - _appliedLocal;  // someone moved the node directly (a tween, SetPosition)
        _appliedLocal = local;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromNode();
    return _anchoredPosition;
}

// The point, in the parent's local space, from which the anchored position is measured. For a
// parent 200 wide with a centred pivot (x from -100), anchors 0 and 1 and pivot 0.5 give -100 +
// 200 * 0.5 = 0.
Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    Rect pr = parent ? parent->rect() : Rect{};
    Vec2 a{math::Lerp(_anchorMin.x, _anchorMax.x, _pivot.x), math::Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Apply() {
    // The flag stops a nested call on the same object, should moving the node lead back here.
    if (_applying || !GetNode()) return;
    _applying = true;
    SyncFromNode();
    RectTransform* parent = ParentRect();
    Rect pr = parent ? parent->rect() : Rect{};
    // Anchors set a share of the parent and the size delta adds to it: parent width 200, anchors
    // 0.25 to 0.75 and delta 10 give 110.
    Vec2 size{pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
              pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    Rect r{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // A pure move leaves the version alone, so whoever compares versions sees only size or pivot
    // changes.
    if (!(r == _rect)) {
        _rect = r;
        ++_rectVersion;
    }
    Vec2 local = AnchorReference() + _anchoredPosition;
    Vec3 lp = GetNode()->LocalPosition();
    if (!(lp.xy() == local)) GetNode()->SetLocalPosition({local.x, local.y, lp.z});
    // Without this record the next sync would take our own move for an outside one and add it
    // again.
    _appliedLocal = local;
    Node* node = GetNode();
    // Children come last because they read the rectangle just stored.
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (auto* child = node->Child(i)->GetComponent<RectTransform>()) child->Apply();
    _applying = false;
}

void RectTransform::Awake() {
    _appliedLocal = GetNode()->LocalPosition().xy();
    // A node made at a position keeps it: the anchored position absorbs the difference.
    _anchoredPosition = _appliedLocal - AnchorReference();
    // The sync inside finds no difference, and reference plus anchored position gives back the
    // node's starting position.
    Apply();
}

void RectTransform::OnParentChanged() {
    // Anchors and size delta are kept and now measured against the new parent's rectangle.
    Apply();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    _anchorMax = v;
    Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetPivot(Vec2 v) {
    _pivot = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    _sizeDelta = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Absorbs a pending outside move first; otherwise Apply would add it on top of v.
    SyncFromNode();
    _anchoredPosition = v;
    Apply();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - _sizeDelta.x * _pivot.x, ap.y - _sizeDelta.y * _pivot.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + _sizeDelta.x * (1 - _pivot.x), ap.y + _sizeDelta.y * (1 - _pivot.y)};
}
// Moves the lower-left corner and keeps the upper-right one. With anchored x 10, width 100 and
// pivot 0.5 the edges are -40 and 60; setting -20 gives width 80 and anchored x 20, so the right
// edge stays at 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    SyncFromNode();
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition += Vec2::Scale(offset, {1 - _pivot.x, 1 - _pivot.y});
    Apply();
}
// The mirror case: the shift is weighted by the pivot itself, which keeps the lower-left corner in
// place.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    SyncFromNode();
    _sizeDelta = _sizeDelta + offset;
    _anchoredPosition += Vec2::Scale(offset, _pivot);
    Apply();
}

Rect RectTransform::rect() const {
    return _rect;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = _rect;
    return {Vec3{r.xMin(), r.yMin()}, Vec3{r.xMin(), r.yMax()}, Vec3{r.xMax(), r.yMax()}, Vec3{r.xMax(), r.yMin()}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // The 2D transform yields no depth, so all corners take the node's own z.
    float z = GetNode()->Position().z;
    for (auto& c : corners) {
        Vec2 w = GetNode()->TransformPoint(c.xy());
        c = {w.x, w.y, z};
    }
    return corners;
}

Rect RectTransform::RectIn(const Node* space) const {
    Vec2 low{}, high{};
    bool first = true;
    for (const Vec3& corner : GetLocalCorners()) {
        const Vec2 world = GetNode()->TransformPoint(corner.xy());
        const Vec2 p = space ? space->InverseTransformPoint(world) : world;
        // The first corner seeds both bounds, so the origin does not get into the box by accident.
        low = first ? p : Vec2{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = first ? p : Vec2{std::max(high.x, p.x), std::max(high.y, p.y)};
        first = false;
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Solves Apply's size formula for the size delta, so the result holds for the parent's present
// size and still stretches with it if the anchors are apart.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    Rect pr = parent ? parent->rect() : Rect{};
    Vec2 sd = _sizeDelta;
    if (axis == Axis::Horizontal)
        sd.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else
        sd.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    SyncFromNode();
    Vec2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    (axis == 0 ? amin.x : amin.y) = anchor;
    (axis == 0 ? amax.x : amax.y) = anchor;
    (axis == 0 ? sd.x : sd.y) = size;
    // The pivot's distance from the edge, negative at the top and right. Inset 10, size 50 and
    // pivot 0.5 give 35 from the left edge or -35 from the right.
    float p = axis == 0 ? _pivot.x : _pivot.y;
    (axis == 0 ? ap.x : ap.y) = end ? -inset - size * (1 - p) : inset + size * p;
    _anchorMin = amin;
    _anchorMax = amax;
    _sizeDelta = sd;
    _anchoredPosition = ap;
    Apply();
}

void RectTransform::Stretch() {
    // Takes in a pending outside move now, so that Apply cannot add it to the zeroed position.
    SyncFromNode();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    Apply();
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Affine2 inv = GetNode()->WorldToLocal();
    // A zero scale on either axis has no usable inverse, so the inverse above is dropped and
    // nothing is hit.
    if (std::fabs(GetNode()->LocalToWorld().Determinant()) < 1e-12f) return false;  // collapsed to nothing
    // Testing in local space follows rotation exactly, unlike the enclosing box from RectIn.
    return _rect.Contains(inv.Apply(world));
}

}  // namespace engine
