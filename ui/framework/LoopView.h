#pragma once
// A recycling scroll list: TotalCount equal items scroll by drag with inertia and an elastic rim, but only a
// small window of item objects exists; as the content moves, objects leaving one end are moved to the other
// and refilled by the owner's update callback. The axis forms (VerticalLoopView, HorizontalLoopView) give
// the geometry; the game's grids and pagers override it further.
//
//   list->Initialize(1000, 0, [&](int i) { return LoopViewItem(cache.Pop()); },
//                    [&](const LoopViewItem& it) { cache.Push(it.Obj()); },
//                    [&](int i, const LoopViewItem& it) { Fill(it, rows[i]); });
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LoopViewItem.h"

namespace game {

class LoopView : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::TemplateSerializable {
public:
    using CreateItem = std::function<LoopViewItem(int index)>;
    using DeleteItem = std::function<void(const LoopViewItem& item)>;
    using UpdateItem = std::function<void(int index, const LoopViewItem& item)>;

    // One slot of the window.
    struct ItemEntity {
        LoopViewItem Item;
        engine::RectTransform* ObjRectTrans = nullptr;
        int Index = -1;
        bool Hidden = false;  // parked past an end of the list (grid fills run over the ends)
    };

    engine::RectTransform* Viewport = nullptr;
    engine::RectTransform* Content = nullptr;
    engine::Vec2 ItemSize{100, 100};
    float ItemSpace = 0;
    float ItemOffset = 0;
    float Elasticity = 0.1f;
    int TotalCount = 0;

    // `viewCount` -1 computes the window from the list's own size, plus `viewCountOffset`.
    void Initialize(int totalCount, int index, CreateItem create, DeleteItem del, UpdateItem update, int viewCount = -1,
                    int viewCountOffset = 0);
    virtual void DeInitialize();
    virtual void SetCurrentIndex(int index);
    virtual void ClearItemList();
    virtual void FillItemList();
    virtual void UpdateItemList();

    void SetContentAnchoredPosition(engine::Vec2 position);
    // The content's box in the viewport's space.
    engine::Rect GetBounds() const;
    void UpdateBounds();
    engine::Vec2 CalculateOffset(engine::Vec2 delta) const {
        return InternalCalculateOffset(_viewBounds, _contentBounds, delta);
    }
    static float RubberDelta(float overStretching, float viewSize);
    bool IsActive() const { return IsActiveAndEnabled() && _isInit; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    virtual void StopMotion() { _velocity = {0, 0}; }
    void LateUpdate() override;

    void SetVelocity(engine::Vec2 velocity, float speed) {
        _velocity = velocity;
        _speed = speed;
    }
    void SetSpeed(float speed) { _speed = speed; }
    void ResetSpeed() { _speed = 10; }

    int ViewItemCount() const { return _viewItemCount; }
    bool IsInit() const { return _isInit; }
    int CurrentIndex() const { return _currentIndex; }
    int PreviousIndex() const { return _previousIndex; }
    engine::Vec2 Velocity() const { return _velocity; }
    bool IsDragging() const { return _dragging; }
    float Speed() const { return _speed; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // The window, in index order.
    const std::vector<std::unique_ptr<ItemEntity>>& Items() const { return _itemList; }
    // Along the scroll axis: item size plus spacing.
    virtual float Pitch() const = 0;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
    void OnDestroy() override;

protected:
    // Places the entity for `index` and has the owner fill it. An index past either end is never handed to
    // the owner: the object is hidden until it is given a real index again.
    void InternalUpdateItem(ItemEntity& entity, int index);
    int ClampFirstIndex(int index) const;
    // Pointer to viewport space; false when it cannot be converted.
    bool PointerToViewport(engine::Vec2 screen, engine::Vec2& local) const;
    void DragVelocityStep(float dt);

    virtual engine::Vec2 InternalCalculateOffset(const engine::Rect& view, const engine::Rect& content,
                                                 engine::Vec2 delta) const = 0;
    virtual int InternalCalculateViewItemCount() const = 0;
    virtual engine::Vec2 InternalCalculateContentSize() const = 0;
    virtual std::unique_ptr<ItemEntity> InternalCreateItem(int index) = 0;
    // Either axis: the object goes back to the owner (DeleteEntity).
    virtual void InternalDeleteItem(ItemEntity& entity) { DeleteEntity(entity); }
    virtual engine::Vec2 InternalGetItemPosition(int index) const = 0;
    virtual int InternalCalculateIndex(engine::Vec2 position) const = 0;
    virtual engine::Vec2 InternalCalculatePositionWithIndex(int index) const = 0;
    virtual engine::Vec2 InternalSetContentAnchoredPosition(engine::Vec2 position) const = 0;

    // |target - _previousIndex| single recycling steps that follow the window's own indices and stop at the
    // list's ends (the grids' and pagers' recycling); _previousIndex is left to the caller.
    void StepWithinList(int target);
    // Clears the window and makes it anew from index `first` on (indices past the ends stay hidden).
    void FillWindow(int first);
    // Shared by the axis forms: the create callback's item placed under the content with `anchor`.
    std::unique_ptr<ItemEntity> MakeEntity(int index, engine::Vec2 anchor);
    void DeleteEntity(ItemEntity& entity);
    // Items that fit `length`: pitches rounded up, one more when rounding added less than 0.7 of one.
    static int WindowFor(float length, float pitch);
    // floor(value) as an index, kept far inside the int range (no overflow on wild positions).
    static int FloorIndex(float value);
    static bool Approximately(float a, float b);

    bool _inertia = true;
    float _decelerationRate = 0.135f;
    int _viewItemCount = 0;
    engine::Rect _viewBounds{};
    engine::Rect _contentBounds{};
    engine::Vec2 _velocity{};
    engine::Vec2 _pointerStartLocalCursor{};
    engine::Vec2 _contentStartPosition{};
    bool _dragging = false;
    engine::Vec2 _prevPosition{};
    int _currentIndex = 0;
    int _previousIndex = 0;
    bool _isInit = false;
    std::vector<std::unique_ptr<ItemEntity>> _itemList;
    CreateItem _onCreateItem;
    DeleteItem _onDeleteItem;
    UpdateItem _onUpdateItem;
    float _speed = 0.1f;
};

// Critically damped spring step (the usual smooth damp), shared by the list forms.
float LoopViewSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace game
