/*
 * Keeps a scrolling grid whose row, height and index arithmetic is delegated to a LoopGrid, while
 * the base view handles item recycling and motion. The overridden calculations turn indices into
 * content positions and back. Jumps, move requests and drag ends all update one target index, from
 * which previous and next steps count. Base motion runs in LateUpdate only once a drag has begun.
 */
#include "ui/widgets/UIVerticalArrangeLoopView.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIVerticalArrangeLoopView);

using engine::Rect;
using engine::Vec2;

// Built afresh on each call, so a changed size or gap counts from the next calculation with no
// cache to refresh.
LoopGrid UIVerticalArrangeLoopView::Grid() const {
    return LoopGrid{std::max(1, _rowMaxNum), ItemSize, _adjacentSpace, Pitch(), ItemOffset};
}

void UIVerticalArrangeLoopView::SetParameter(int rowMaxNum, float adjacentSpace, float bottomPadding) {
    _rowMaxNum = std::max(1, rowMaxNum);
    _adjacentSpace = adjacentSpace;
    _bottomPadding = bottomPadding;
}

void UIVerticalArrangeLoopView::Initialize(int totalCount, int index, CreateItem create, DeleteItem del,
                                           UpdateItem update, IndexChange onIndexChangeCallback, int viewCount,
                                           int viewCountOffset) {
    _onIndexChangeCallback = std::move(onIndexChangeCallback);
    // Read before the base initialization, so any position worked out during it is already limited
    // by the view height.
    _viewContentHeight = Viewport ? Viewport->rect().height : 0;
    LoopView::Initialize(totalCount, index, std::move(create), std::move(del), std::move(update), viewCount,
                         viewCountOffset);
    StopMotion();
}

void UIVerticalArrangeLoopView::SetCurIndex(int index) {
    index = LoopGrid::Clamp(index, TotalCount);
    _currentIndex = index;
    // Keeps MoveToPrevious and MoveToNext counting from the jump; unlike MoveToIndex, no index
    // callback fires here.
    _indexOfMoveTo = index;
    const Vec2 position = InternalCalculatePositionWithIndex(index);
    SetContentAnchoredPosition(position);
    _prevPosition = position;
}

void UIVerticalArrangeLoopView::MoveToIndex(int index) {
    index = LoopGrid::Clamp(index, TotalCount);
    if (index == _indexOfMoveTo) return;
    _indexOfMoveTo = index;
    _targetOfMoveTo = InternalCalculatePositionWithIndex(index);
    _velocity = {1, 1};
    if (_onIndexChangeCallback) _onIndexChangeCallback(index, true);
}

void UIVerticalArrangeLoopView::DeInitialize() {
    // A repeated call does nothing. The drag-state callback and the begin-drag flag survive;
    // ResetLoopView clears the flag.
    if (!_isInit) return;
    _isInit = false;
    ClearItemList();
    _onIndexChangeCallback = nullptr;
}

void UIVerticalArrangeLoopView::FillItemList() {
    const int first = Grid().FillStart(_currentIndex, TotalCount);
    FillWindow(first);
    // The base recycling counts from the window's first index; starting the fill a step back without telling
    // it would show one index twice and skip another.
    _previousIndex = first;
    SetContentAnchoredPosition(InternalCalculatePositionWithIndex(_currentIndex));
}

void UIVerticalArrangeLoopView::OnBeginDrag(engine::PointerEventData& e) {
    LoopView::OnBeginDrag(e);
    if (_dragStateChangeCallback) _dragStateChangeCallback(LoopViewDragState::DragBegin);
    // Stays set after the drag ends, so LateUpdate keeps running the base motion until
    // ResetLoopView.
    _isBeginDrag = true;
}

void UIVerticalArrangeLoopView::OnEndDrag(engine::PointerEventData& e) {
    // Fires before the target is chosen, so a listener reading IndexOfMoveTo here still gets the
    // previous one.
    if (_dragStateChangeCallback) _dragStateChangeCallback(LoopViewDragState::DragEnd);
    if (Content && _isInit) {
        const int target =
            Grid().DragTarget(_currentIndex, _contentStartPosition.y, Content->anchoredPosition().y, TotalCount);
        _indexOfMoveTo = target;
        _targetOfMoveTo = InternalCalculatePositionWithIndex(target);
        if (_onIndexChangeCallback) _onIndexChangeCallback(target, true);
        if (_velocity == Vec2{0, 0}) _velocity = {1, 0};
    }
    LoopView::OnEndDrag(e);
}

void UIVerticalArrangeLoopView::LateUpdate() {
    // Before the first drag the list stays where it was put, past an edge or not.
    if (_isBeginDrag) LoopView::LateUpdate();
}

// The top edge is tested first and wins when both edges fall short. With view bottom -500, content
// bottom -450 and padding 20, the limit is -470 and the result -30, leaving a gap of 20.
Vec2 UIVerticalArrangeLoopView::InternalCalculateOffset(const Rect& view, const Rect& content, Vec2 delta) const {
    if (view.yMax() > content.yMax() + delta.y) return {0, view.yMax() - (content.yMax() + delta.y)};
    const float bottom = content.yMin() + delta.y - _bottomPadding;
    if (view.yMin() < bottom) return {0, view.yMin() - bottom};
    return {0, 0};
}

int UIVerticalArrangeLoopView::InternalCalculateViewItemCount() const {
    auto* own = GetNode()->GetComponent<engine::RectTransform>();
    const float pitch = Pitch();
    if (!own || !(pitch > 0)) return 0;
    const float r = std::min(own->rect().height / pitch, 1e5f);
    // Height 500, pitch 120 and 3 per row give r = 4.17, so 5 * 4 = 20 items.
    const int count = static_cast<int>(std::ceil(r)) * (std::max(1, _rowMaxNum) + 1);
    // A positive r never gets the extra item, as count is at least twice its ceiling; height 0
    // yields 1 instead of 0.
    return r + 0.7f > static_cast<float>(count) ? count + 1 : count;
}

// Bottom padding is left out; it only shifts the lower limit in InternalCalculateOffset.
Vec2 UIVerticalArrangeLoopView::InternalCalculateContentSize() const {
    return {0, Grid().ContentHeight(TotalCount)};
}

Vec2 UIVerticalArrangeLoopView::InternalGetItemPosition(int index) const {
    return Grid().ItemPosition(index);
}

int UIVerticalArrangeLoopView::InternalCalculateIndex(Vec2 position) const {
    return Grid().IndexAt(position.y, TotalCount);
}

Vec2 UIVerticalArrangeLoopView::InternalCalculatePositionWithIndex(int index) const {
    const float h = Grid().ContentHeight(TotalCount) - _viewContentHeight;
    if (h < 0) return {0, 0};
    const LoopGrid grid = Grid();
    // Late rows stop at the end of the content: height 1000, view 400 and pitch 120 put row 6 at
    // 600, not 720.
    return {0, std::min(static_cast<float>(grid.Row(index)) * grid.pitch, h)};
}

void UIVerticalArrangeLoopView::ReadTemplate(const engine::TemplateReader& r) {
    LoopView::ReadTemplate(r);
    _rowMaxNum = std::max(1, r.Int("rowMaxNum", _rowMaxNum));
    _adjacentSpace = r.Float("adjacentSpace", _adjacentSpace);
    _bottomPadding = r.Float("bottomPadding", _bottomPadding);
}

// Uses the same keys as ReadTemplate, so the two must change together.
void UIVerticalArrangeLoopView::WriteTemplate(engine::TemplateWriter& w) const {
    LoopView::WriteTemplate(w);
    w.Int("rowMaxNum", _rowMaxNum);
    w.Float("adjacentSpace", _adjacentSpace);
    w.Float("bottomPadding", _bottomPadding);
}

}  // namespace game
