/*
 * Adds a row width and an index callback to the vertical loop list, overriding its sums so that
 * they count in rows. Initialize must run first, since it sets the row width and the callback;
 * DeInitialize drops the callback again.
 */
#pragma once
// A vertical grid of several items a row, spaced by the list's ItemSpace both ways, that recycles by rows.
// Nothing in the game initialises it yet.
#include <functional>

#include "ui/framework/VerticalLoopView.h"
#include "ui/widgets/LoopGrid.h"

namespace game {

class InfoLoopView : public VerticalLoopView {
    ENGINE_COMPONENT(InfoLoopView)
public:
    using IndexChange = std::function<void(int index, bool moved)>;

    void Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update,
                    IndexChange onIndexChangeCallback, int viewCount, int viewCountOffset, int rowMaxNum);
    void SetCurIndex(int index);
    // Stops the per-frame base update until the next drag begins; ending a drag does not clear the
    // flag.
    void ResetLoopView() { _isBeginDrag = false; }
    void DeInitialize() override;

    int IndexOfMoveTo() const { return _indexOfMoveTo; }

    void FillItemList() override;
    void UpdateItemList() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void LateUpdate() override;

protected:
    int InternalCalculateViewItemCount() const override;
    engine::Vec2 InternalCalculateContentSize() const override;
    engine::Vec2 InternalGetItemPosition(int index) const override;
    int InternalCalculateIndex(engine::Vec2 position) const override;
    engine::Vec2 InternalCalculatePositionWithIndex(int index) const override;

private:
    LoopGrid Grid() const;

    int _rowMaxNum = 1;
    // The last index chosen by SetCurIndex or by a finished drag.
    int _indexOfMoveTo = 0;
    IndexChange _onIndexChangeCallback;
    bool _isBeginDrag = false;
    // Whole rows in the viewCount given to Initialize; UpdateItemList uses it to tell when to stop
    // recycling.
    int _curShowMaxCol = 0;
};

}  // namespace game
