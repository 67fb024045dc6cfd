#pragma once
// The loop view laid out top to bottom: item i hangs pitch × i below the content's top edge.
#include "ui/framework/LoopView.h"

namespace game {

class VerticalLoopView : public LoopView {
    ENGINE_COMPONENT(VerticalLoopView)
public:
    float Pitch() const override { return ItemSize.y + ItemSpace; }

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
