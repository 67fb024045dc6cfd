/*
 * Measures children and places them, one axis at a time, with 0 for horizontal and 1 for vertical.
 * The CalculateLayoutInput methods do the measuring and the SetLayout methods the placing, so an
 * axis has to be measured before it is placed. Groups share three per-axis totals, kept in the
 * base class and exposed through its size getters, which lets a group be asked for its sizes like
 * a child. The fitter has no totals and works on its own rectangle instead.
 */
#pragma once
// Automatic layout: horizontal, vertical and grid groups place and size their children; layout elements
// override the sizes a child reports; a content-size fitter sizes its own rectangle to its content.
// Rebuilt by the layout pass only when something they read changed.
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Space on the four sides, summed per axis: left 10 and right 5 give a horizontal() of 15.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    // -1: not set (the node's other components decide).
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
          flexibleHeight = -1;
};

// What a node reports to layout groups on an axis (0 horizontal, 1 vertical).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class Graphic;

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // These read stored totals and compute nothing, so they stay 0 until a first calculation and
    // afterwards hold the result of the last one.
    float minSize(int axis) const { return _totalMin[axis]; }
    float preferredSize(int axis) const { return _totalPreferred[axis]; }
    float flexibleSize(int axis) const { return _totalFlexible[axis]; }
    uint64_t LayoutSignature() const override;

protected:
    std::vector<RectTransform*> Children() const;
    // Const because it changes the child and not the group; the position and size are for one
    // axis, so placing a child fully takes two calls.
    void SetChild(RectTransform* child, int axis, float pos, float size) const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpace) const;
    // Pure virtual, so a concrete group has to supply a value for its own settings. A setting left
    // out of it cannot show up as a change there.
    virtual uint64_t OwnSignature() const = 0;

    float _totalMin[2]{}, _totalPreferred[2]{}, _totalFlexible[2]{};

private:
    // Where each child's sizes come from, found once and kept while the child's components stay.
    struct Source {
        // The pointers are plain and own nothing, so an entry must not be used once its node or
        // components are gone.
        Node* node;
        size_t components;
        bool active;
        const LayoutElement* element;
        const LayoutGroup* group;
        const Graphic* graphic;
    };
    // Mutable so that const methods can refill this cache.
    mutable std::vector<Source> _sources;
    static LayoutSizes FromSource(const Source& s, int axis);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

protected:
    // The vertical flag names the stacking direction and axis the one being worked on. Children
    // follow one another when the two agree, and lie side by side across the group when they
    // differ.
    void CalcAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);
    // Implemented once for rows and columns alike, so a setting added to only one of those
    // subclasses needs its own override to count.
    uint64_t OwnSignature() const override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    // Axis 0 runs along the row here and axis 1 across it.
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
public:
    // The roles swap for a column: axis 0 runs across it and axis 1 along it.
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

protected:
    uint64_t OwnSignature() const override;

private:
    // Gives back two results, written through the cols and rows references.
    void Counts(int n, int& cols, int& rows) const;
    void Place(int axis);
};

class ContentSizeFitter : public LayoutController {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Tells the layout pass that this controller changes its own rectangle and not those of its
    // children.
    bool IsSelfController() const override { return true; }
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    uint64_t LayoutSignature() const override;

private:
    void Fit(int axis);
};

class LayoutUtility {
public:
    // All three in one look at the node's components.
    static LayoutSizes Get(const Node* node, int axis);
    // Each of these returns a single figure; use Get when more than one is needed.
    static float GetMinSize(const Node* node, int axis);
    static float GetPreferredSize(const Node* node, int axis);
    static float GetFlexibleSize(const Node* node, int axis);
    static bool Ignores(const Node* node);
};

}  // namespace engine
