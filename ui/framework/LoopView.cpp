/*
 * Shows a long list through a small window of reused item objects. Initialize sizes the content
 * and fills the window through the owner's callbacks. After that, drags, inertia and spring-back
 * move the content through SetContentAnchoredPosition, which derives the first index from the new
 * position and rotates entities to match. UpdateItemList counts its steps from _previousIndex, so
 * that field has to agree with the window whenever the window is refilled. The axis geometry comes
 * from the Internal overrides of a derived view.
 */
#include "ui/framework/LoopView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/D.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/ui/UISystem.h"

namespace game {

using engine::Rect;
using engine::Vec2;

// Moves current toward target as a critically damped spring; velocity carries over between calls.
// The polynomial stands in for exp(-x): smoothTime 0.1 and dt 0.01 give omega 20, x 0.2 and k of
// about 0.819.
float LoopViewSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // A step that would pass the target lands on it with no velocity, so the spring does not swing
    // back and forth.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

bool LoopView::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger value with a tiny floor. Compared with 0,
    // therefore, only values within a few denormals count as equal.
    const float bound =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < bound;
}

int LoopView::WindowFor(float length, float pitch) {
    if (!(pitch > 0) || !(length > 0)) return 0;
    const float w = length / pitch;
    const float n = std::ceil(w);
    if (n > 1e6f) return 1000000;  // a window this big is an asset error; keep the count sane
    const int count = static_cast<int>(n);
    return w + 0.7f > n ? count + 1 : count;
}

// The limits come before the cast because converting an out-of-range float to int is undefined.
// Floor matters below zero: -0.5 gives -1, where a plain cast would give 0.
int LoopView::FloorIndex(float value) {
    constexpr float kLimit = 1e9f;
    if (!(value > -kLimit)) return -static_cast<int>(kLimit);  // NaN lands here too
    if (value > kLimit) return static_cast<int>(kLimit);
    return static_cast<int>(std::floor(value));
}

// Resistance for pulling past an end: the result grows ever more slowly and approaches viewSize.
// In a view of 100, an overshoot of 100 becomes about 35.5.
float LoopView::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return sign * viewSize * (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1));
}

// With 20 items and a window of 6, the last valid first index is 14. The outer max comes last so
// that the result is not negative.
int LoopView::ClampFirstIndex(int index) const {
    return std::max(0, std::min(index, TotalCount - _viewItemCount));
}

void LoopView::Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update,
                          int viewCount, int viewCountOffset) {
    if (!(Pitch() > 0)) {
        // An item size and spacing that add up to nothing would put every index at one place.
        D::Error("[LoopView] {0} has an item pitch of {1}; the list stays empty", GetNode()->Name(), Pitch());
        return;
    }
    if (auto* own = GetNode()->GetComponent<engine::RectTransform>()) own->Apply();
    TotalCount = std::max(0, totalCount);
    UpdateBounds();
    // A viewCount of -1 asks for the measured count, and only then does viewCountOffset apply. The
    // next line caps the window at TotalCount.
    _viewItemCount = viewCount == -1 ? InternalCalculateViewItemCount() + viewCountOffset : viewCount;
    _viewItemCount = std::max(0, std::min(_viewItemCount, TotalCount));
    if (Content) Content->SetSizeDelta(InternalCalculateContentSize());
    // Both indices are set together, so UpdateItemList sees no distance to cover for the window
    // about to be filled.
    _currentIndex = _previousIndex = ClampFirstIndex(index);
    // An old window is cleared by FillItemList, through the callbacks given now.
    _onCreateItem = std::move(create);
    _onDeleteItem = std::move(del);
    _onUpdateItem = std::move(update);
    _dragging = false;
    _prevPosition = {0, 0};
    _velocity = {0, 0};
    _isInit = true;
    FillItemList();
}

void LoopView::DeInitialize() {
    if (!_isInit) return;
    // Cleared first, so a second call, such as OnDestroy after an explicit DeInitialize, does not
    // hand items back twice.
    _isInit = false;
    ClearItemList();
}

void LoopView::SetCurrentIndex(int index) {
    const int clamped = ClampFirstIndex(index);
    _currentIndex = _previousIndex = clamped;
    FillItemList();
    // Near the end the clamped index can leave the wanted item out of view, so the content is
    // pushed on. With 20 items and a window of 6, index 19 clamps to 14, and the content goes to
    // the position of 17. LateUpdate springs back any overshoot.
    if (clamped + 3 < index) SetContentAnchoredPosition(InternalCalculatePositionWithIndex(clamped + 3));
}

void LoopView::ClearItemList() {
    for (auto& entity : _itemList) InternalDeleteItem(*entity);
    _itemList.clear();
}

void LoopView::FillItemList() {
    FillWindow(_currentIndex);
    SetContentAnchoredPosition(InternalCalculatePositionWithIndex(_currentIndex));
}

void LoopView::FillWindow(int first) {
    ClearItemList();
    _itemList.reserve(static_cast<size_t>(_viewItemCount));
    for (int i = 0; i < _viewItemCount; ++i) {
        // The owner creates for a real index; a slot past an end is hidden by InternalUpdateItem.
        auto entity = InternalCreateItem(std::max(0, std::min(first + i, TotalCount - 1)));
        if (!entity) break;
        // Taken before the move below; it refers to the heap object, which stays put when its
        // pointer moves into the list.
        ItemEntity& e = *entity;
        _itemList.push_back(std::move(entity));
        InternalUpdateItem(e, first + i);
    }
}

// Shifts the window one index at a time, reusing the entity that leaves one end at the other. With
// items 4 to 9 shown and a target of 6, the front entity goes to the back twice and becomes 10,
// then 11.
void LoopView::UpdateItemList() {
    const int target = ClampFirstIndex(_currentIndex);
    if (target == _previousIndex || _itemList.empty()) return;
    const int steps = std::abs(target - _previousIndex);
    const int window = static_cast<int>(_itemList.size());
    for (int i = 0; i < steps; ++i) {
        if (target > _previousIndex) {
            std::rotate(_itemList.begin(), _itemList.begin() + 1, _itemList.end());
            InternalUpdateItem(*_itemList.back(), _previousIndex + window + i);
        } else {
            std::rotate(_itemList.rbegin(), _itemList.rbegin() + 1, _itemList.rend());
            InternalUpdateItem(*_itemList.front(), _previousIndex - 1 - i);
        }
    }
    _previousIndex = target;
}

// Takes each new index from the entity at the window's end, not from _previousIndex, and stops at
// either end of the data. _previousIndex is not advanced here.
void LoopView::StepWithinList(int target) {
    const int steps = std::abs(target - _previousIndex);
    for (int i = 0; i < steps && !_itemList.empty(); ++i) {
        if (target > _previousIndex) {
            const int next = _itemList.back()->Index + 1;
            if (next >= TotalCount) break;
            std::rotate(_itemList.begin(), _itemList.begin() + 1, _itemList.end());
            InternalUpdateItem(*_itemList.back(), next);
        } else {
            const int next = _itemList.front()->Index - 1;
            if (next < 0) break;
            std::rotate(_itemList.rbegin(), _itemList.rbegin() + 1, _itemList.rend());
            InternalUpdateItem(*_itemList.front(), next);
        }
    }
}

void LoopView::InternalUpdateItem(ItemEntity& entity, int index) {
    if (entity.Index == index) return;
    entity.Index = index;
    if (entity.ObjRectTrans) entity.ObjRectTrans->SetAnchoredPosition(InternalGetItemPosition(index));
    engine::Node* obj = entity.Item.Obj();
    if (index < 0 || index >= TotalCount) {
        // Hidden is set only if the view itself switched the object off, so one its owner
        // deactivated is not switched on later.
        if (obj && !entity.Hidden && obj->ActiveSelf()) {
            obj->SetActive(false);
            entity.Hidden = true;
        }
        return;
    }
    if (entity.Hidden) {
        if (obj) obj->SetActive(true);
        entity.Hidden = false;
    }
    if (_onUpdateItem) _onUpdateItem(index, entity.Item);
}

std::unique_ptr<LoopView::ItemEntity> LoopView::MakeEntity(int index, Vec2 anchor) {
    if (!_onCreateItem) {
        D::Error("[LoopView] {0} has no create callback", GetNode()->Name());
        return nullptr;
    }
    auto entity = std::make_unique<ItemEntity>();
    entity->Item = _onCreateItem(index);
    if (engine::Node* obj = entity->Item.Obj()) {
        if (Content) obj->SetParent(Content->GetNode(), false);
        entity->ObjRectTrans = obj->GetOrAddComponent<engine::RectTransform>();
        // Both anchors share one point, so the item keeps its own size and its position is
        // measured from that point.
        entity->ObjRectTrans->SetAnchors(anchor, anchor);
    }
    return entity;
}

void LoopView::DeleteEntity(ItemEntity& entity) {
    // The owner gets its object back as it handed it out.
    if (entity.Hidden && entity.Item.Obj()) entity.Item.Obj()->SetActive(true);
    entity.Hidden = false;
    if (_onDeleteItem) _onDeleteItem(entity.Item);
}

void LoopView::SetContentAnchoredPosition(Vec2 position) {
    if (!Content) return;
    position = InternalSetContentAnchoredPosition(position);
    const Vec2 d = position - Content->anchoredPosition();
    // Moves shorter than 1e-5 units are dropped, which also leaves _currentIndex as the caller set
    // it.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    Content->SetAnchoredPosition(position);
    UpdateBounds();
    // UpdateItemList reads _currentIndex, so it must be derived from the new position first.
    _currentIndex = InternalCalculateIndex(position);
    UpdateItemList();
}

// Gives the content's bounding box in the viewport's local space, where it can be compared
// directly with Viewport->rect().
Rect LoopView::GetBounds() const {
    if (!Content || !Viewport) return {};
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (const engine::Vec3& corner : Content->GetWorldCorners()) {
        const Vec2 p = Viewport->WorldToLocal(corner.xy());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void LoopView::UpdateBounds() {
    _viewBounds = Viewport ? Viewport->rect() : Rect{};
    _contentBounds = GetBounds();
    if (!Content) return;
    // A content smaller than the view acts as view-sized, placed by its pivot.
    const Vec2 pivot = Content->pivot();
    const Vec2 excess = _viewBounds.size() - _contentBounds.size();
    if (excess.x > 0) {
        // With pivot x 0, a view of 0 to 300 and content of 0 to 100, the excess is 200 and the
        // centre moves from 50 to 150, so the bounds become 0 to 300.
        const float cx = _contentBounds.center().x - excess.x * (pivot.x - 0.5f);
        _contentBounds.width = _viewBounds.width;
        _contentBounds.x = cx - _contentBounds.width / 2;
    }
    if (excess.y > 0) {
        const float cy = _contentBounds.center().y - excess.y * (pivot.y - 0.5f);
        _contentBounds.height = _viewBounds.height;
        _contentBounds.y = cy - _contentBounds.height / 2;
    }
}

bool LoopView::PointerToViewport(Vec2 screen, Vec2& local) const {
    engine::UISystem* ui = engine::UISystem::Of(GetNode());
    if (!ui || !Viewport) return false;
    const Vec2 world = ui->ScreenToWorld(screen);
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) return false;
    local = Viewport->WorldToLocal(world);
    return true;
}

// The engine has one pointer, which is the primary button, so every drag here counts.
void LoopView::OnBeginDrag(engine::PointerEventData& e) {
    if (!IsActive()) return;
    UpdateBounds();
    if (!PointerToViewport(e.position, _pointerStartLocalCursor)) return;
    // OnDrag works from these start points, not from the last event, so the rubber resistance does
    // not compound.
    _contentStartPosition = Content ? Content->anchoredPosition() : Vec2{};
    _dragging = true;
}

void LoopView::OnDrag(engine::PointerEventData& e) {
    if (!IsActive() || !Content) return;
    Vec2 cursor;
    if (!PointerToViewport(e.position, cursor)) return;
    UpdateBounds();
    Vec2 position = _contentStartPosition + (cursor - _pointerStartLocalCursor);
    const Vec2 offset = CalculateOffset(position - Content->anchoredPosition());
    // This puts the position on the limit; the lines below let a reduced overshoot back through.
    // An offset of -100 in a view 300 wide leaves the content about 46.5 past the limit.
    position += offset;
    if (!Approximately(offset.x, 0)) position.x -= RubberDelta(offset.x, _viewBounds.width);
    if (!Approximately(offset.y, 0)) position.y -= RubberDelta(offset.y, _viewBounds.height);
    SetContentAnchoredPosition(position);
}

void LoopView::OnEndDrag(engine::PointerEventData&) {
    _dragging = false;
}

void LoopView::DragVelocityStep(float dt) {
    if (!_dragging || !_inertia || !Content || dt <= 0) return;
    const Vec2 measured = (Content->anchoredPosition() - _prevPosition) / dt;
    // Smooths the measured speed: dt 0.02 with _speed 0.1 closes a fifth of the gap each step,
    // while a _speed of 0 takes the measurement directly.
    const float t = _speed > 0 ? engine::math::Clamp01(dt / _speed) : 1.0f;
    _velocity += (measured - _velocity) * t;
}

void LoopView::LateUpdate() {
    if (!IsActive() || !Content) return;
    UpdateBounds();
    const float dt = engine::Time::UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset({0, 0});
    const bool moving = offset.x * offset.x + offset.y * offset.y >= 1e-10f ||
                        _velocity.x * _velocity.x + _velocity.y * _velocity.y >= 1e-10f;
    if (!_dragging && moving && dt > 0) {
        Vec2 position = Content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? _velocity.x : _velocity.y;
            const float o = axis == 0 ? offset.x : offset.y;
            // An axis outside its limits springs back instead of coasting; each axis is decided
            // separately.
            if (!Approximately(o, 0)) {
                p = LoopViewSmoothDamp(p, p + o, v, Elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (_inertia) {
                // The rate is the share of velocity kept per second. Raising it to dt makes two
                // half-length frames slow the list as much as one full frame.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        SetContentAnchoredPosition(position);
    }
    DragVelocityStep(dt);
    // Stored after DragVelocityStep, which needs the previous frame's position to measure the
    // movement since then.
    _prevPosition = Content->anchoredPosition();
}

void LoopView::OnDestroy() {
    // The owner's delete callback gets the window's items back, as on DeInitialize (it may pool them or
    // free what they hold); their objects hang under the content and go with this tree anyway. When the
    // whole scene goes, the owner may be gone before the list: the window is dropped without calling it.
    if (engine::Scene* scene = GetScene(); scene && scene->IsTearingDown()) {
        _isInit = false;
        _itemList.clear();
        return;
    }
    DeInitialize();
}

void LoopView::ReadTemplate(const engine::TemplateReader& r) {
    r.Ref("viewport", &Viewport);
    r.Ref("content", &Content);
    ItemSize = r.V2("itemSize", ItemSize);
    ItemSpace = r.Float("itemSpace", ItemSpace);
    ItemOffset = r.Float("itemOffset", ItemOffset);
    Elasticity = r.Float("elasticity", Elasticity);
    _inertia = r.Bool("inertia", _inertia);
    _decelerationRate = r.Float("decelerationRate", _decelerationRate);
}

// Writes the same field names that ReadTemplate reads, so a rename has to be made in both.
void LoopView::WriteTemplate(engine::TemplateWriter& w) const {
    w.ComponentRef("viewport", Viewport);
    w.ComponentRef("content", Content);
    w.V2("itemSize", ItemSize);
    w.Float("itemSpace", ItemSpace);
    w.Float("itemOffset", ItemOffset);
    w.Float("elasticity", Elasticity);
    w.Bool("inertia", _inertia);
    w.Float("decelerationRate", _decelerationRate);
}

}  // namespace game
