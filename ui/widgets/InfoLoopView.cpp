/*
 * Scrolls a list laid out several items a row, taking its index, position and height sums from a
 * LoopGrid built afresh from the current settings. Initialize stores the row width those sums
 * read, filling and updating work from _currentIndex, and a finished drag turns the distance moved
 * into a target index for the owner's callback. The base's per-frame work runs only once a drag
 * has begun.
 */
#include "ui/widgets/InfoLoopView.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InfoLoopView);

using engine::Vec2;

LoopGrid InfoLoopView::Grid() const {
    return LoopGrid{std::max(1, _rowMaxNum), ItemSize, ItemSpace, Pitch(), ItemOffset};
}

void InfoLoopView::Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update,
                              IndexChange onIndexChangeCallback, int viewCount, int viewCountOffset, int rowMaxNum) {
    // Stored before the base Initialize, so any override that runs inside it already sees the new
    // row width.
    _rowMaxNum = std::max(1, rowMaxNum);
    _onIndexChangeCallback = std::move(onIndexChangeCallback);
    LoopView::Initialize(totalCount, index, std::move(create), std::move(del), std::move(update), viewCount,
                         viewCountOffset);
    StopMotion();
    _curShowMaxCol = viewCount / _rowMaxNum;  // the argument as given: -1 counts as no rows
}

void InfoLoopView::SetCurIndex(int index) {
    index = LoopGrid::Clamp(index, TotalCount);
    _currentIndex = index;
    _indexOfMoveTo = index;
    Vec2 position = InternalCalculatePositionWithIndex(index);
    // With 10 items, 3 a row and a pitch of 100, the content is 400 high; a viewport of 250 gives
    // a limit of 150, so index 9 lands at 150 instead of 300. A list shorter than the viewport has
    // a negative limit, and the outer max keeps it at 0.
    const float limit = Grid().ContentHeight(TotalCount) - (Viewport ? Viewport->rect().height : 0);
    position.y = std::max(0.0f, std::min(position.y, limit));
    SetContentAnchoredPosition(position);
}

void InfoLoopView::DeInitialize() {
    if (!_isInit) return;
    _isInit = false;
    ClearItemList();
    _onIndexChangeCallback = nullptr;
}

void InfoLoopView::FillItemList() {
    const int first = Grid().FillStart(_currentIndex, TotalCount);
    FillWindow(first);
    SetContentAnchoredPosition(InternalCalculatePositionWithIndex(_currentIndex));
}

void InfoLoopView::UpdateItemList() {
    const int a = LoopGrid::Clamp(_currentIndex, TotalCount);
    if (a == _previousIndex) return;
    // Rows move only while the list has more below than the rows the owner said are visible.
    if (_previousIndex < TotalCount - std::max(1, _rowMaxNum) * _curShowMaxCol) StepWithinList(a);
    // Recorded even when no step was taken, so the next call compares against this index.
    _previousIndex = a;
}

void InfoLoopView::OnBeginDrag(engine::PointerEventData& e) {
    LoopView::OnBeginDrag(e);
    _isBeginDrag = true;
}

void InfoLoopView::OnEndDrag(engine::PointerEventData& e) {
    if (Content && _isInit) {
        // With a pitch of 100 and 3 a row, content dragged from 0 to 250 moves two whole rows, so
        // the target is 6 past the current index. A move of one pitch or less keeps the current
        // index.
        const int target =
            Grid().DragTarget(_currentIndex, _contentStartPosition.y, Content->anchoredPosition().y, TotalCount);
        _indexOfMoveTo = target;
        if (_onIndexChangeCallback) _onIndexChangeCallback(target, true);
        if (_velocity == Vec2{0, 0}) _velocity = {1, 0};
    }
    LoopView::OnEndDrag(e);
}

void InfoLoopView::LateUpdate() {
    if (_isBeginDrag) LoopView::LateUpdate();
}

int InfoLoopView::InternalCalculateViewItemCount() const {
    const float pitch = Pitch();
    if (!Viewport || !(pitch > 0)) return 0;
    const float r = std::min(Viewport->rect().height / pitch, 1e5f);
    const float rows = std::ceil(r);
    const int n = std::max(1, _rowMaxNum);
    // A spare row is added when the last row is cut by more than about 0.3 or not at all: 4.5 rows
    // give 6, 4.0 give 5, 4.2 give 5 without a spare.
    return r + 0.7f > rows ? n * (static_cast<int>(rows) + 1) : n * static_cast<int>(rows);
}

Vec2 InfoLoopView::InternalCalculateContentSize() const {
    return {0, Grid().ContentHeight(TotalCount)};
}

Vec2 InfoLoopView::InternalGetItemPosition(int index) const {
    return Grid().ItemPosition(index);
}

int InfoLoopView::InternalCalculateIndex(Vec2 position) const {
    return Grid().IndexAt(position.y, TotalCount);
}

Vec2 InfoLoopView::InternalCalculatePositionWithIndex(int index) const {
    return {0, static_cast<float>(LoopGrid::CeilDiv(index, std::max(1, _rowMaxNum))) * Pitch()};
}

}  // namespace game
