/*
 * Moves a content rectangle under a viewport. The drag handlers place the content from the
 * pointer, and LateUpdate takes over after release with inertia and the pull back to the edges,
 * then reports a changed normalized position. Both rest on Bounds, which measures view and content
 * in the view's space, and on CalculateOffset, which gives the shift that makes the content cover
 * the view again. _velocity links the two phases: it is estimated during the drag and spent after
 * it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

namespace {
// Critically damped spring towards a target (the usual smooth-damp formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x).
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target: from 0 towards 10, an out of 11 snaps to 10 and the
    // velocity becomes 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : GetNode()->GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform* v = View();
    view = v ? v->rect() : Rect{};
    cb = {};
    if (!content || !v) return;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Taking the extremes of the converted corners allows for content that is scaled or rotated
    // against the view.
    for (const Vec3& w : content->GetWorldCorners()) {
        Vec2 p = v->WorldToLocal(w.xy());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    cb = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Content smaller than the view behaves as view-sized, placed by its pivot.
    Vec2 pivot = content->pivot();
    if (cb.width < view.width) {
        float extra = view.width - cb.width;
        cb.x -= extra * pivot.x;
        cb.width = view.width;
    }
    // Content 300 high in a view of 500 with pivot y 1 has its lower edge moved down by 200, so
    // its top edge stays put.
    if (cb.height < view.height) {
        float extra = view.height - cb.height;
        cb.y -= extra * pivot.y;
        cb.height = view.height;
    }
}

// Gives the correction for the content as if already moved by delta: in a view from 0 to 100, a
// left edge landing at 20 yields -20. Bounds makes the content at least view-sized, so no more
// than one edge per axis is uncovered.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view, cb;
    Bounds(view, cb);
    if (horizontal) {
        float mn = cb.xMin() + delta.x, mx = cb.xMax() + delta.x;
        if (mn > view.xMin())
            offset.x = view.xMin() - mn;
        else if (mx < view.xMax())
            offset.x = view.xMax() - mx;
    }
    if (vertical) {
        float mn = cb.yMin() + delta.y, mx = cb.yMax() + delta.y;
        if (mx < view.yMax())
            offset.y = view.yMax() - mx;
        else if (mn > view.yMin())
            offset.y = view.yMin() - mn;
    }
    return offset;
}

// Resistance grows with the pull and the result stays below viewSize: 100 over in a view of 500
// gives about 49.5, with the sign of over.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentPosition(Vec2 p) {
    if (!content) return;
    Vec2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) content->SetAnchoredPosition(p);
}

bool ScrollRect::PointerInView(Vec2 screen, Vec2& local) const {
    UISystem* ui = UISystem::Of(GetNode());
    RectTransform* v = View();
    if (!ui || !v) return false;
    local = v->WorldToLocal(ui->ScreenToWorld(screen));
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    if (!PointerInView(e.position, _pointerStartLocal)) return;
    // Drags are measured from this start rather than step by step, so rounding does not build up.
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!PointerInView(e.position, local)) return;
    // The view's local units relate to the content's parent units through their scales; under one canvas
    // these are the same, which is the case scroll views are built for.
    Vec2 pos = _contentStart + (local - _pointerStartLocal);
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    // This puts the content exactly at the edge; the elastic case then gives part of the overshoot
    // back. Pulled 100 too far in a view of 500, it rests about 49.5 past the edge.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        Bounds(view, cb);
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({0, 0});
    if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0) && dt > 0) {
        Vec2 pos = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? _velocity.x : _velocity.y;
            float o = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && o != 0) {
                // The spring starts from the inertia's velocity, so a fling runs past the edge
                // before it returns.
                p = SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second.
                v *= std::pow(decelerationRate, dt);
                // Decay alone would not reach zero, so slow movement is cut off.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // CalculateOffset reads the content's actual place, so the new position must be
            // written before the correction is taken.
            content->SetAnchoredPosition(pos);
            pos += CalculateOffset({0, 0});
        }
        SetContentPosition(pos);
    }
    Vec2 now = content->anchoredPosition();
    if (_dragging && inertia && dt > 0 && _hasPrev) {
        Vec2 fresh = (now - _prevPosition) / dt;
        // Blending evens out uneven pointer steps: a frame of 0.02 s moves the velocity a fifth of
        // the way to the latest reading.
        _velocity = Vec2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    _prevPosition = now;
    _hasPrev = true;
    // Read after the movement, so listeners get this frame's position. Content that fits in the
    // view yields 0 on that axis, so its moves there are not reported.
    Vec2 n = normalizedPosition();
    if (!(n == _lastNormalized)) {
        _lastNormalized = n;
        onValueChanged.Invoke(n);
    }
}

Vec2 ScrollRect::normalizedPosition() {
    Rect view, cb;
    Bounds(view, cb);
    Vec2 n{0, 0};
    if (cb.width > view.width + 1e-3f) n.x = (view.xMin() - cb.xMin()) / (cb.width - view.width);
    // With a view from 0 to 500 and content 1200 high, a lower edge at -700 gives 1, the top end.
    // The small margin avoids dividing by almost nothing.
    if (cb.height > view.height + 1e-3f) n.y = (view.yMin() - cb.yMin()) / (cb.height - view.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 target) {
    if (!content) return;
    Rect view, cb;
    Bounds(view, cb);
    Vec2 pos = content->anchoredPosition();
    // Works out where the content's lower edge should lie for the target and shifts by the
    // difference; an axis with nothing to scroll is left alone.
    if (cb.width > view.width) pos.x += (view.xMin() - target.x * (cb.width - view.width)) - cb.xMin();
    if (cb.height > view.height) pos.y += (view.yMin() - target.y * (cb.height - view.height)) - cb.yMin();
    content->SetAnchoredPosition(pos);
    _velocity = {0, 0};
}

}  // namespace engine
