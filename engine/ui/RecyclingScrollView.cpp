/*
 * Drives a vertical list that keeps views only for the cells in sight. ReloadData asks the
 * delegate for the count and heights, Layout sums them into offsets, and LateUpdate runs
 * RefreshVisible when the scroll position or viewport height has changed. The content's anchored y
 * is the one record of the scroll position, so drags, jumps and direct sets all meet in
 * LateUpdate. Views travel between the active list, sorted by data index, and pools kept per
 * template.
 */
#include "engine/ui/RecyclingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RecyclingCellView);
ENGINE_REGISTER_COMPONENT(RecyclingScrollView);

void RecyclingScrollView::Awake() {
    Bind();
}

void RecyclingScrollView::Bind() {
    // Public calls that need the scroll rect come through here too, so they work before Awake;
    // once one is found, further calls do nothing.
    if (_scroll) return;
    _scroll = GetNode()->GetComponent<ScrollRect>();
    if (!_scroll) {
        Log::Error("[RecyclingScrollView] " + GetNode()->Name() + " has no ScrollRect");
        return;
    }
    _scroll->horizontal = false;
    _scroll->vertical = true;
    // Cells hang from the content's top edge, so the scroll position is the content's own y.
    if (RectTransform* c = _scroll->content) {
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        // The height may already be known, since Layout computes it even while no scroll rect has
        // been found.
        c->SetSizeDelta({0, _contentHeight});
        c->SetAnchoredPosition({0, 0});
    }
    // The scroll rect may move the content after this view's own late update in a frame.
    _scrollListener = _scroll->onValueChanged.AddListener([this](Vec2) {
        // Dropping the remembered position makes LateUpdate lay the cells again and report, even
        // if it saw the same position earlier in the frame.
        _lastPosition = -1;
        LateUpdate();
    });
}

void RecyclingScrollView::OnDestroy() {
    // The tween and the listener below both capture this, so neither may outlive the view.
    Tweens::KillAndReset(_jump);
    if (_scroll && !_scroll->IsDestroyed() && _scrollListener >= 0)
        _scroll->onValueChanged.RemoveListener(_scrollListener);
    _scroll = nullptr;
}

RectTransform* RecyclingScrollView::Content() const {
    return _scroll ? _scroll->content : nullptr;
}

float RecyclingScrollView::ViewportHeight() const {
    if (!_scroll) return 0;
    RectTransform* v = _scroll->viewport ? _scroll->viewport : GetNode()->GetComponent<RectTransform>();
    return v ? v->rect().height : 0;
}

float RecyclingScrollView::ScrollSize() const {
    // Content of 1200 in a viewport of 500 scrolls 700; content of 300 gives 0 rather than -200.
    return std::max(0.0f, _contentHeight - ViewportHeight());
}

float RecyclingScrollView::ScrollPosition() const {
    RectTransform* c = Content();
    return c ? c->anchoredPosition().y : 0;
}

float RecyclingScrollView::CellOffset(int dataIndex) const {
    if (_offsets.empty()) return _paddingTop;
    // An index out of range takes the nearest cell: with 10 cells, 12 answers for cell 9.
    return _offsets[static_cast<size_t>(std::clamp(dataIndex, 0, NumberOfCells() - 1))];
}

void RecyclingScrollView::PlaceContent(float position) {
    RectTransform* c = Content();
    if (!c || !std::isfinite(position)) return;
    const Vec2 at = c->anchoredPosition();
    if (at.y != position) c->SetAnchoredPosition({at.x, position});
}

void RecyclingScrollView::SetScrollPosition(float position) {
    Bind();
    // The jump and the inertia must end first, or they would go on moving the content away from
    // the new position.
    Tweens::KillAndReset(_jump);
    if (_scroll) _scroll->StopMovement();
    if (!std::isfinite(position)) position = 0;
    PlaceContent(std::clamp(position, 0.0f, ScrollSize()));
    LateUpdate();
}

bool RecyclingScrollView::IsJumping() const {
    return _jump && _jump->IsPlaying();
}

void RecyclingScrollView::JumpToDataIndex(int dataIndex, float tweenTime, Ease ease) {
    Bind();
    if (_sizes.empty()) return;
    // With a top padding of 20, a cell at offset 220 gives 200, which leaves its top 20 below the
    // viewport's top.
    const float target = std::clamp(CellOffset(dataIndex) - _paddingTop, 0.0f, ScrollSize());
    // Written as a negation so that a NaN time also takes the immediate path.
    if (!(tweenTime > 0)) {
        SetScrollPosition(target);
        return;
    }
    Tweens::KillAndReset(_jump);
    if (_scroll) _scroll->StopMovement();
    auto jump = Tweens::To<float>([this] { return ScrollPosition(); },
                                  [this](float v) {
                                      PlaceContent(v);
                                      // Lays the cells within the tween's own step, so the moved
                                      // content does not show gaps until the next late update.
                                      LateUpdate();
                                  },
                                  target, tweenTime);
    jump->SetEase(ease).SetTarget(this);
    _jump = jump;
}

void RecyclingScrollView::ReloadData(float scrollPositionFactor) {
    Bind();
    Tweens::KillAndReset(_jump);
    // Pooled before the refresh at the end, so the same views can serve the new data.
    for (const Active& a : _active) Recycle(a.view);
    _active.clear();
    const int count = Delegate ? std::max(0, Delegate->GetNumberOfCells(*this)) : 0;
    _sizes.resize(static_cast<size_t>(count));
    for (int d = 0; d < count; ++d) {
        float size = Delegate->GetCellViewSize(*this, d);
        // A NaN would spread to the offsets after it, and a negative height would break their
        // ascending order, which the binary searches in RefreshVisible rely on.
        if (!std::isfinite(size) || size < 0) size = 0;
        _sizes[static_cast<size_t>(d)] = size;
    }
    Layout();
    if (_scroll) _scroll->StopMovement();
    float factor = std::isfinite(scrollPositionFactor) ? std::clamp(scrollPositionFactor, 0.0f, 1.0f) : 0.0f;
    // Needs the new content height from Layout: factor 0.5 with content 1200 and viewport 500
    // gives 350.
    PlaceContent(factor * ScrollSize());
    _lastPosition = -1;
    LateUpdate();
}

// A running sum: top padding 10 and heights 50 and 30 give offsets 10 and 60, and a bottom padding
// of 5 makes the content 95 high.
void RecyclingScrollView::Layout() {
    _offsets.resize(_sizes.size());
    float total = _paddingTop;
    for (size_t d = 0; d < _sizes.size(); ++d) {
        _offsets[d] = total;
        total += _sizes[d];
    }
    _contentHeight = total + _paddingBottom;
    if (RectTransform* c = Content()) c->SetSizeDelta({c->sizeDelta().x, _contentHeight});
}

void RecyclingScrollView::SetPadding(float top, float bottom) {
    Bind();
    const auto room = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    top = room(top);
    bottom = room(bottom);
    if (top == _paddingTop && bottom == _paddingBottom) return;
    _paddingTop = top;
    _paddingBottom = bottom;
    const float position = ScrollPosition();
    Layout();
    // Active views stand at their old offsets: drop them and lay the visible ones again.
    for (const Active& a : _active) Recycle(a.view);
    _active.clear();
    _lastPosition = -1;
    // Clamps the old position to the new scroll size and lays the cells; it also ends a jump under
    // way.
    SetScrollPosition(position);
}

void RecyclingScrollView::RefreshActiveCellViews() {
    for (const Active& a : _active) a.view->RefreshCellView();
}

RecyclingCellView* RecyclingScrollView::GetActiveCellView(int dataIndex) const {
    for (const Active& a : _active)
        if (a.dataIndex == dataIndex) return a.view;
    return nullptr;
}

RecyclingCellView* RecyclingScrollView::GetCellView(const std::shared_ptr<Template>& cellTemplate) {
    Bind();
    if (!cellTemplate || !Content()) return nullptr;
    // Pools are told apart by template address; the shared pointer stored beside the key keeps
    // that address from being reused by another template.
    const Template* key = cellTemplate.get();
    auto pool = std::find_if(_pools.begin(), _pools.end(), [key](const Pool& p) { return p.key == key; });
    if (pool == _pools.end()) {
        _pools.push_back({key, cellTemplate, {}});
        // push_back may have moved the vector's storage, so the iterator is taken anew.
        pool = _pools.end() - 1;
    }
    if (!pool->views.empty()) {
        // A pooled view comes back inactive and with what it last showed; the delegate fills it
        // and Place switches it on.
        RecyclingCellView* view = pool->views.back();
        pool->views.pop_back();
        return view;
    }
    Node* node = cellTemplate->Instantiate(Content()->GetNode());
    RecyclingCellView* view = node ? node->GetComponent<RecyclingCellView>() : nullptr;
    if (!view) {
        Log::Error("[RecyclingScrollView] the cell template holds no cell view at its root");
        if (node) node->Destroy();
        return nullptr;
    }
    view->_template = key;
    ++_created;
    return view;
}

// Leaves _active alone: callers clear or rebuild that list themselves. A view that did not come
// from GetCellView has a null _template, matches no pool and is just switched off.
void RecyclingScrollView::Recycle(RecyclingCellView* view) {
    if (!view) return;
    view->GetNode()->SetActive(false);
    view->dataIndex = view->cellIndex = -1;
    for (Pool& p : _pools)
        if (p.key == view->_template) {
            p.views.push_back(view);
            return;
        }
}

void RecyclingScrollView::Place(RecyclingCellView& view, int dataIndex) {
    view.dataIndex = view.cellIndex = dataIndex;
    if (auto* rt = view.GetNode()->GetComponent<RectTransform>()) {
        const float height = _sizes[static_cast<size_t>(dataIndex)];
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetSizeDelta({rt->sizeDelta().x, height});
        // Down is negative from the top anchor, and the pivot's share of the height is added:
        // offset 200, height 100 and pivot 0.5 give -250, the cell's centre.
        rt->SetAnchoredPosition({0, -_offsets[static_cast<size_t>(dataIndex)] - height * (1 - rt->pivot().y)});
    }
    view.GetNode()->SetActive(true);
}

void RecyclingScrollView::RefreshVisible() {
    const int count = NumberOfCells();
    const float top = ScrollPosition(), bottom = top + ViewportHeight();
    // The cells overlapping [top, bottom) of the content; none when the list is empty.
    int first = static_cast<int>(std::upper_bound(_offsets.begin(), _offsets.end(), top) - _offsets.begin()) - 1;
    // Pulled above the first cell, the search gives -1. The loop below passes over a last cell
    // that already ends above the viewport, when the scroll is in the bottom padding or beyond.
    first = std::max(first, 0);
    while (first < count && _offsets[static_cast<size_t>(first)] + _sizes[static_cast<size_t>(first)] <= top) ++first;
    // A cell starting exactly at the bottom is left out: heights of 100 and a bottom of 300 end at
    // index 2.
    int last = static_cast<int>(std::lower_bound(_offsets.begin(), _offsets.end(), bottom) - _offsets.begin()) - 1;
    last = std::min(last, count - 1);

    _spare.clear();
    // Leaving views are pooled before new ones are requested, so a cell scrolling in can take the
    // view of one scrolling out.
    for (const Active& a : _active)
        if (a.dataIndex < first || a.dataIndex > last) Recycle(a.view);
    // Both the active list and d ascend, so one forward walk finds the views to keep.
    size_t kept = 0;
    for (int d = first; d <= last; ++d) {
        while (kept < _active.size() && _active[kept].dataIndex < d) ++kept;
        if (kept < _active.size() && _active[kept].dataIndex == d) {
            _spare.push_back(_active[kept]);
            continue;
        }
        RecyclingCellView* view = Delegate ? Delegate->GetCellView(*this, d, d) : nullptr;
        // The cell is not recorded as active, so the delegate is asked for it again at the next
        // refresh.
        if (!view) continue;
        Place(*view, d);
        _spare.push_back({d, view});
    }
    _active.swap(_spare);
    _spare.clear();
}

void RecyclingScrollView::LateUpdate() {
    // The delegate may move the scroll from inside GetCellView; the guard stops a nested refresh
    // from altering the lists being walked.
    if (_refreshing || !_scroll) return;
    // The user's drag wins over a jump.
    if (_jump && _scroll->IsDragging()) Tweens::KillAndReset(_jump);
    const float position = ScrollPosition(), viewport = ViewportHeight();
    if (position == _lastPosition && viewport == _lastViewport) return;
    _refreshing = true;
    const bool moved = position != _lastPosition;
    // Stored before the refresh, so a move made during it still counts as a change next time.
    _lastPosition = position;
    _lastViewport = viewport;
    RefreshVisible();
    _refreshing = false;
    // Sent with the guard down, so a listener may scroll again and get its cells at once. A change
    // of viewport height alone is not reported.
    if (moved) onValueChanged.Invoke(position);
}

}  // namespace engine
