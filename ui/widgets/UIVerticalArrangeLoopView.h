#pragma once
// A vertical grid of several items a row with its own column gap and a bottom padding the content may
// scroll past its end; it reports the index a drag points at and when drags begin and end. The butterfly
// selection and collection pages use it.
#include <functional>

#include "ui/framework/VerticalLoopView.h"
#include "ui/widgets/LoopGrid.h"

namespace game {

enum class LoopViewDragState { DragBegin = 0, Drag = 1, DragEnd = 2 };

class UIVerticalArrangeLoopView : public VerticalLoopView {
    ENGINE_COMPONENT(UIVerticalArrangeLoopView)
public:
    using IndexChange = std::function<void(int index, bool moved)>;
    using DragStateChange = std::function<void(LoopViewDragState state)>;

    void SetParameter(int rowMaxNum, float adjacentSpace, float bottomPadding);
    void Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update,
                    IndexChange onIndexChangeCallback, int viewCount = -1, int viewCountOffset = 0);
    void SetDragStateChangeCallback(DragStateChange callback) { _dragStateChangeCallback = std::move(callback); }
    void SetCurIndex(int index);
    // Only reports the index: this list does not glide to it.
    void MoveToIndex(int index);
    void MoveToPrevious() { MoveToIndex(_indexOfMoveTo - 1); }
    void MoveToNext() { MoveToIndex(_indexOfMoveTo + 1); }
    void ResetLoopView() { _isBeginDrag = false; }
    void DeInitialize() override;

    int IndexOfMoveTo() const { return _indexOfMoveTo; }
    engine::Vec2 TargetOfMoveTo() const { return _targetOfMoveTo; }
    int RowMaxNum() const { return _rowMaxNum; }

    void FillItemList() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void LateUpdate() override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;

protected:
    engine::Vec2 InternalCalculateOffset(const engine::Rect& view, const engine::Rect& content,
                                         engine::Vec2 delta) const override;
    int InternalCalculateViewItemCount() const override;
    engine::Vec2 InternalCalculateContentSize() const override;
    engine::Vec2 InternalGetItemPosition(int index) const override;
    int InternalCalculateIndex(engine::Vec2 position) const override;
    engine::Vec2 InternalCalculatePositionWithIndex(int index) const override;

private:
    LoopGrid Grid() const;

    int _indexOfMoveTo = 0;
    IndexChange _onIndexChangeCallback;
    DragStateChange _dragStateChangeCallback;
    engine::Vec2 _targetOfMoveTo{};
    bool _isBeginDrag = false;
    int _rowMaxNum = 1;
    float _adjacentSpace = 0;
    float _bottomPadding = 0;
    float _viewContentHeight = 0;
};

}  // namespace game
