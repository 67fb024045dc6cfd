/*
 * Moves a horizontal list from page to page. SetCurIndex jumps straight to a page, while
 * MoveToIndex and the end of a drag only record a target page and make sure the velocity is not
 * zero. LateUpdate then carries the content there through Glide, frame by frame. During a drag it
 * measures the content's speed instead, and the glide starts from that speed.
 */
#include "ui/widgets/InfoLoopViewH.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InfoLoopViewH);

using engine::Vec2;

void InfoLoopViewH::Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update,
                               IndexChange onIndexChangeCallback, CurrentIndex updateCurIndex, int viewCount,
                               int viewCountOffset) {
    // Both callbacks are stored before the base Initialize, so any override that runs inside it
    // finds them set.
    _onIndexChangeCallback = std::move(onIndexChangeCallback);
    _updateCurIndex = std::move(updateCurIndex);
    LoopView::Initialize(totalCount, index, std::move(create), std::move(del), std::move(update), viewCount,
                         viewCountOffset);
}

void InfoLoopViewH::SetCurIndex(int index) {
    index = ClampPage(index);
    _currentIndex = index;
    _indexOfMoveTo = index;
    if (_updateCurIndex) _updateCurIndex(index);
    SetContentAnchoredPosition(InternalCalculatePositionWithIndex(index));
}

void InfoLoopViewH::MoveToIndex(int index) {
    index = ClampPage(index);
    // Compared with the page being headed for, not the one on screen, so repeating a request
    // during the glide neither restarts it nor calls the owner again. The callback below fires as
    // the glide starts, not on arrival.
    if (index == _indexOfMoveTo) return;
    _indexOfMoveTo = index;
    _targetOfMoveTo = InternalCalculatePositionWithIndex(index);
    _velocity = {1, 1};  // starts the glide
    if (_onIndexChangeCallback) _onIndexChangeCallback(index, true);
}

void InfoLoopViewH::DeInitialize() {
    if (!_isInit) return;
    _isInit = false;
    ClearItemList();
    _onIndexChangeCallback = nullptr;
}

void InfoLoopViewH::FillItemList() {
    LoopView::FillItemList();
    // Keeps MoveToNext and MoveToPrevious counting from the page just filled.
    _indexOfMoveTo = _currentIndex;
    SetContentAnchoredPosition(InternalCalculatePositionWithIndex(_currentIndex));
}

void InfoLoopViewH::UpdateItemList() {
    // Reported on each call, before the check for a change of page.
    if (_updateCurIndex) _updateCurIndex(_currentIndex);
    const int a = ClampPage(_currentIndex);
    if (a == _previousIndex) return;
    StepWithinList(a);
    _previousIndex = a;
}

int InfoLoopViewH::InternalCalculateIndex(Vec2 position) const {
    const float pitch = Pitch();
    // The added half pitch puts the change of page at the midpoint: with a pitch of 100 and no
    // offset, x = -149 gives 1.99 and x = -150 gives 2.
    return ClampPage(FloorIndex((-position.x - ItemOffset + pitch / 2) / pitch));
}

void InfoLoopViewH::OnBeginDrag(engine::PointerEventData& e) {
    LoopView::OnBeginDrag(e);
    // Remembered because _currentIndex may change while the content is dragged; the flip is
    // counted from here.
    _beginDragIndex = _currentIndex;
}

void InfoLoopViewH::OnEndDrag(engine::PointerEventData& e) {
    if (Content && _isInit) {
        const float moved = Content->anchoredPosition().x - _contentStartPosition.x;
        // With a pitch of 300 the content must move more than 100 to flip. A shorter drag keeps
        // the page but still sets the target, so the content glides back.
        int target = _beginDragIndex;
        if (moved < -Pitch() / 3) ++target;  // content pulled left: the next page
        if (moved > Pitch() / 3) --target;
        target = ClampPage(target);
        _indexOfMoveTo = target;
        _targetOfMoveTo = InternalCalculatePositionWithIndex(target);
        if (_onIndexChangeCallback) _onIndexChangeCallback(target, true);
        // Glide does nothing at zero velocity, so a drag released at rest needs this push to reach
        // its page.
        if (_velocity == Vec2{0, 0}) _velocity = {1, 0};
    }
    LoopView::OnEndDrag(e);
}

void InfoLoopViewH::LateUpdate() {
    if (!IsActive() || !Content) return;
    UpdateBounds();
    const float dt = engine::Time::UnscaledDeltaTime();
    Glide(dt);
    if (_dragging && _inertia && dt > 0) {
        const Vec2 measured = (Content->anchoredPosition() - _prevPosition) / dt;
        // Blends towards the measured speed to smooth out jitter: a frame of 0.02 s closes a fifth
        // of the gap.
        _velocity += (measured - _velocity) * engine::math::Clamp01(dt * 10);
    }
    _prevPosition = Content->anchoredPosition();
}

void InfoLoopViewH::Glide(float dt) {
    if (_dragging || _velocity == Vec2{0, 0} || !(dt > 0)) return;
    Vec2 position = Content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? position.x : position.y;
        float& v = axis == 0 ? _velocity.x : _velocity.y;
        const float target = axis == 0 ? _targetOfMoveTo.x : _targetOfMoveTo.y;
        if (p == target) {
            v = 0;
            continue;
        }
        p = LoopViewSmoothDamp(p, target, v, Elasticity, dt);
        // A drag's speed against the page turns round on the way; stopping where it drops below 1 would
        // leave the list between pages, so the glide rests only once it is at the page.
        if (std::fabs(v) < 1 && std::fabs(target - p) < 0.5f) {
            p = target;
            v = 0;
        }
    }
    SetContentAnchoredPosition(position);
}

}  // namespace game
