/*
 * Supplies the vertical geometry for LoopView: content size, item positions, the index at a scroll
 * position and back, and the correction at the edges. Distances along the list are multiples of
 * Pitch, the item height plus the spacing.
 */
#include "ui/framework/VerticalLoopView.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VerticalLoopView);

using engine::Rect;
using engine::Vec2;

// Gives the shift that brings an edge back after moving by delta. With the view's top at 100 and
// the content's top landing at 90, the result is 10. The top is tested first, and one edge at most
// is corrected per call.
Vec2 VerticalLoopView::InternalCalculateOffset(const Rect& view, const Rect& content, Vec2 delta) const {
    Vec2 offset{0, 0};
    if (content.yMax() + delta.y < view.yMax())
        offset.y = view.yMax() - (content.yMax() + delta.y);
    else if (content.yMin() + delta.y > view.yMin())
        offset.y = view.yMin() - (content.yMin() + delta.y);
    return offset;
}

int VerticalLoopView::InternalCalculateViewItemCount() const {
    auto* own = GetNode()->GetComponent<engine::RectTransform>();
    return own ? WindowFor(own->rect().height, Pitch()) : 0;
}

Vec2 VerticalLoopView::InternalCalculateContentSize() const {
    return {0, Pitch() * static_cast<float>(TotalCount)};
}

std::unique_ptr<LoopView::ItemEntity> VerticalLoopView::InternalCreateItem(int index) {
    return MakeEntity(index, {0.5f, 1});
}

// With height 100, spacing 10 and offset 0, item 2 lies at -2 * 110 - 50 = -270; y is negative
// because the list runs downwards.
Vec2 VerticalLoopView::InternalGetItemPosition(int index) const {
    return {0, -Pitch() * static_cast<float>(index) - ItemSize.y * 0.5f - ItemOffset};
}

// Pitch is the divisor, so height plus spacing must not be 0.
int VerticalLoopView::InternalCalculateIndex(Vec2 position) const {
    return FloorIndex((position.y + ItemOffset) / Pitch());
}

Vec2 VerticalLoopView::InternalCalculatePositionWithIndex(int index) const {
    return {0, Pitch() * static_cast<float>(index)};
}

// Keeps the content's current x, so scrolling cannot shift it sideways.
Vec2 VerticalLoopView::InternalSetContentAnchoredPosition(Vec2 position) const {
    if (Content) position.x = Content->anchoredPosition().x;
    return position;
}

}  // namespace game
