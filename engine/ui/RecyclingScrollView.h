#pragma once
// A vertical list that makes views only for the cells it shows. Its delegate gives the number of cells, each
// cell's height and each cell's view; views that scroll out are kept, per template, and handed back for the
// next cell of that template. It rides on the ScrollRect of its node (drag, inertia, edges) and lays its cells
// from the top of that scroll rect's content, data index 0 first.
//
// Scroll position: how far the content has moved up, 0 at the top, ScrollSize() (content height minus the
// viewport's) at the bottom. Padding adds empty room above the first cell and below the last one, inside the
// content, so the scroll's two ends can leave room for what floats over the viewport's edges.
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RecyclingScrollView;
class RectTransform;
class ScrollRect;
class Template;

// The base of a cell's view: a component on the root node of the cell's template.
class RecyclingCellView : public Component {
    ENGINE_COMPONENT(RecyclingCellView)
public:
    // Set by the scroll view each time the view is handed out: the cell it shows, -1 while pooled.
    int dataIndex = -1;
    int cellIndex = -1;
    // Asks the view to redraw what it shows (RefreshActiveCellViews).
    virtual void RefreshCellView() {}

private:
    friend class RecyclingScrollView;
    const Template* _template = nullptr;  // the pool it goes back to
};

class IRecyclingScrollDelegate {
public:
    virtual ~IRecyclingScrollDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScrollView& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScrollView& scroller, int dataIndex) = 0;
    // A view for the cell, usually from scroller.GetCellView(template); null leaves the cell empty.
    virtual RecyclingCellView* GetCellView(RecyclingScrollView& scroller, int dataIndex, int cellIndex) = 0;
};

class RecyclingScrollView : public Component {
    ENGINE_COMPONENT(RecyclingScrollView)
public:
    IRecyclingScrollDelegate* Delegate = nullptr;
    // Told the scroll position whenever it changes (drag, inertia, jump, reload).
    UIEvent<float> onValueChanged;

    // A pooled view of that template, or a new one made under the content; null when the template is null or
    // its root holds no RecyclingCellView.
    RecyclingCellView* GetCellView(const std::shared_ptr<Template>& cellTemplate);

    // Asks the delegate again for the cells and their heights, drops the active views into their pools and
    // moves to scroll position factor × ScrollSize() (factor clamped to 0..1).
    void ReloadData(float scrollPositionFactor = 0);
    // RefreshCellView on every active view.
    void RefreshActiveCellViews();
    // Empty room above the first cell and below the last, part of the content and of the scroll size; a
    // figure that is negative or not finite counts as 0. The cells move at once, keeping the scroll position
    // as far as the new scroll size allows.
    void SetPadding(float top, float bottom);
    float PaddingTop() const { return _paddingTop; }
    float PaddingBottom() const { return _paddingBottom; }

    float ScrollPosition() const;
    // Clamped to 0..ScrollSize(); stops any drag inertia and any jump under way.
    void SetScrollPosition(float position);
    float ScrollSize() const;
    // The cells' heights and both paddings.
    float ContentHeight() const { return _contentHeight; }
    float ViewportHeight() const;
    // Where the cell's top sits in the content (the top padding for the first).
    float CellOffset(int dataIndex) const;

    // Brings the cell's top to the top padding's depth below the viewport's top (as far as the scroll size
    // allows; the first cell goes to position 0), eased over `tweenTime` seconds, or at once when it is 0 or less.
    void JumpToDataIndex(int dataIndex, float tweenTime = 0, Ease ease = Ease::Linear);
    bool IsJumping() const;

    // The data indexes of the active views; -1 when there is none.
    int StartDataIndex() const { return _active.empty() ? -1 : _active.front().dataIndex; }
    int EndDataIndex() const { return _active.empty() ? -1 : _active.back().dataIndex; }
    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // The active view of that cell, or null.
    RecyclingCellView* GetActiveCellView(int dataIndex) const;
    // Active views, top to bottom.
    template <class Fn>
    void ForEachActiveCellView(Fn&& fn) const {
        for (const auto& a : _active) fn(*a.view);
    }
    // Views made so far (active and pooled), for tests and benchmarks.
    int CreatedViewCount() const { return _created; }

    ScrollRect* Scroll() const { return _scroll; }
    RectTransform* Content() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Active {
        int dataIndex;
        RecyclingCellView* view;
    };
    struct Pool {
        const Template* key;
        std::shared_ptr<Template> hold;
        std::vector<RecyclingCellView*> views;
    };
    void Bind();
    // Offsets and content height from the cell sizes and the paddings.
    void Layout();
    void PlaceContent(float position);
    // Views for the cells the viewport overlaps, the others pooled.
    void RefreshVisible();
    void Recycle(RecyclingCellView* view);
    void Place(RecyclingCellView& view, int dataIndex);

    ScrollRect* _scroll = nullptr;
    int _scrollListener = -1;
    std::vector<float> _sizes, _offsets;
    float _contentHeight = 0;
    float _paddingTop = 0, _paddingBottom = 0;
    std::vector<Active> _active;
    std::vector<Active> _spare;  // working list of RefreshVisible, kept for its capacity
    std::vector<Pool> _pools;
    float _lastPosition = -1, _lastViewport = -1;
    int _created = 0;
    TweenPtr _jump;
    bool _refreshing = false;
};

}  // namespace engine
