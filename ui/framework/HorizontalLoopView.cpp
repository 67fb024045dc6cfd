/*
 * Supplies the x-axis geometry that LoopView calls while windowing and scrolling. Moving on
 * through the list shifts the content toward negative x, so the conversions between index and
 * content position negate.
 */
#include "ui/framework/HorizontalLoopView.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HorizontalLoopView);

using engine::Rect;
using engine::Vec2;

Vec2 HorizontalLoopView::InternalCalculateOffset(const Rect& view, const Rect& content, Vec2 delta) const {
    Vec2 offset{0, 0};
    // With a view of 0 to 300 and content moved to 20 to 900, the left edge is 20 inside the view
    // and the offset is -20.
    if (content.xMin() + delta.x > view.xMin())
        offset.x = view.xMin() - (content.xMin() + delta.x);
    else if (content.xMax() + delta.x < view.xMax())
        offset.x = view.xMax() - (content.xMax() + delta.x);
    return offset;
}

int HorizontalLoopView::InternalCalculateViewItemCount() const {
    auto* own = GetNode()->GetComponent<engine::RectTransform>();
    return own ? WindowFor(own->rect().width, Pitch()) : 0;
}

Vec2 HorizontalLoopView::InternalCalculateContentSize() const {
    return {ItemOffset + Pitch() * static_cast<float>(TotalCount), 0};
}

std::unique_ptr<LoopView::ItemEntity> HorizontalLoopView::InternalCreateItem(int index) {
    return MakeEntity(index, {0, 0.5f});
}

Vec2 HorizontalLoopView::InternalGetItemPosition(int index) const {
    return {ItemOffset + ItemSize.x * 0.5f + Pitch() * static_cast<float>(index), 0};
}

int HorizontalLoopView::InternalCalculateIndex(Vec2 position) const {
    // With pitch 100 and no ItemOffset, content at x = -250 gives 2.5, so item 2 is first.
    return FloorIndex((-position.x - ItemOffset) / Pitch());
}

Vec2 HorizontalLoopView::InternalCalculatePositionWithIndex(int index) const {
    return {-Pitch() * static_cast<float>(index), 0};
}

Vec2 HorizontalLoopView::InternalSetContentAnchoredPosition(Vec2 position) const {
    // Only x scrolls; y keeps whatever the content already has.
    if (Content) position.y = Content->anchoredPosition().y;
    return position;
}

}  // namespace game
