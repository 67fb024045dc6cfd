#pragma once
// The loop view laid out left to right: item i sits ItemOffset + pitch × i right of the content's left edge.
#include "ui/framework/LoopView.h"

namespace game {

class HorizontalLoopView : public LoopView {
    ENGINE_COMPONENT(HorizontalLoopView)
public:
    float Pitch() const override { return ItemSize.x + ItemSpace; }

protected:
    engine::Vec2 InternalCalculateOffset(const engine::Rect& view, const engine::Rect& content,
                                         engine::Vec2 delta) const override;
    int InternalCalculateViewItemCount() const override;
    engine::Vec2 InternalCalculateContentSize() const override;
    std::unique_ptr<ItemEntity> InternalCreateItem(int index) override;
    engine::Vec2 InternalGetItemPosition(int index) const override;
    int InternalCalculateIndex(engine::Vec2 position) const override;
    engine::Vec2 InternalCalculatePositionWithIndex(int index) const override;
    engine::Vec2 InternalSetContentAnchoredPosition(engine::Vec2 position) const override;
};

}  // namespace game
