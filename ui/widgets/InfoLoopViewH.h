#pragma once
// A paged horizontal list: a drag flips at most one page, and the content glides to the page on a critically
// damped spring. Nothing in the game initialises it yet.
#include <functional>

#include "ui/framework/HorizontalLoopView.h"

namespace game {

class InfoLoopViewH : public HorizontalLoopView {
    ENGINE_COMPONENT(InfoLoopViewH)
public:
    using IndexChange = std::function<void(int index, bool moved)>;
    using CurrentIndex = std::function<void(int index)>;

    void Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update,
                    IndexChange onIndexChangeCallback, CurrentIndex updateCurIndex, int viewCount = -1,
                    int viewCountOffset = 0);
    void SetCurIndex(int index);
    void MoveToIndex(int index);
    void MoveToPrevious() { MoveToIndex(_indexOfMoveTo - 1); }
    void MoveToNext() { MoveToIndex(_indexOfMoveTo + 1); }
    void DeInitialize() override;

    int IndexOfMoveTo() const { return _indexOfMoveTo; }
    engine::Vec2 TargetOfMoveTo() const { return _targetOfMoveTo; }

    void FillItemList() override;
    void UpdateItemList() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void LateUpdate() override;

protected:
    int InternalCalculateIndex(engine::Vec2 position) const override;

private:
    int ClampPage(int index) const { return index < 0 ? 0 : (index >= TotalCount ? TotalCount - 1 : index); }
    void Glide(float dt);

    int _indexOfMoveTo = 0;
    engine::Vec2 _targetOfMoveTo{};
    IndexChange _onIndexChangeCallback;
    CurrentIndex _updateCurIndex;
    int _beginDragIndex = 0;
};

}  // namespace game
