/*
 * Measures children and places them in rows, columns or grids, or fits a rectangle to its content.
 * Sizes come as minimum, preferred and flexible per axis, with axis 0 horizontal and 1 vertical,
 * and are read from a node's layout element, group or graphic in that order. A calculate step
 * stores a group's totals and a set step places its children, so for rows and columns the first
 * must have run on an axis before the second. Signatures hash the inputs of this work, so a
 * setting that affects the result belongs in them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);
ENGINE_REGISTER_COMPONENT(GridLayoutGroup);
ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

// The three values are resolved separately, so an element can fix the minimum while the preferred
// size still comes from a group or graphic. The first enabled component of each kind counts.
LayoutSizes LayoutUtility::Get(const Node* n, int axis) {
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Graphic* graphic = nullptr;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        const Component* c = n->ComponentAt(i);
        if (c->IsDestroyed() || !c->Enabled()) continue;
        // Compares the exact type, so a class derived from LayoutElement is not picked up here.
        if (!element && typeid(*c) == typeid(LayoutElement))
            element = static_cast<const LayoutElement*>(c);
        else if (!group && (group = dynamic_cast<const LayoutGroup*>(c)))
            continue;
        else if (!graphic)
            graphic = dynamic_cast<const Graphic*>(c);
    }
    LayoutSizes s;
    // Negative means no preference, which is also what a missing element yields; 0 is a real
    // setting and wins over the group and graphic.
    float emin = element ? (axis == 0 ? element->minWidth : element->minHeight) : -1;
    float epref = element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : -1;
    float eflex = element ? (axis == 0 ? element->flexibleWidth : element->flexibleHeight) : -1;
    if (emin >= 0)
        s.min = emin;
    else if (group)
        s.min = group->minSize(axis);
    else if (graphic)
        s.min = axis == 0 ? graphic->minWidth() : graphic->minHeight();
    if (epref >= 0)
        s.preferred = epref;
    else if (group)
        s.preferred = group->preferredSize(axis);
    else if (graphic)
        s.preferred = axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight();
    // Keeps preferred at or above the minimum, which the interpolation in SetChildrenAlongAxis
    // relies on: an element minimum of 100 over a graphic that prefers 40 gives 100.
    s.preferred = std::max(s.preferred, s.min);
    if (eflex >= 0)
        s.flexible = eflex;
    else if (group)
        s.flexible = group->flexibleSize(axis);
    return s;
}

bool LayoutUtility::Ignores(const Node* n) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        const Component* c = n->ComponentAt(i);
        if (!c->IsDestroyed() && typeid(*c) == typeid(LayoutElement))
            return c->Enabled() && static_cast<const LayoutElement*>(c)->ignoreLayout;
    }
    return false;
}

float LayoutUtility::GetMinSize(const Node* n, int axis) {
    return Get(n, axis).min;
}
float LayoutUtility::GetPreferredSize(const Node* n, int axis) {
    return Get(n, axis).preferred;
}
float LayoutUtility::GetFlexibleSize(const Node* n, int axis) {
    return Get(n, axis).flexible;
}

// Results follow sibling order, which is the order of placement. Inactive, destroyed and ignored
// children take no space, and neither do nodes without a rectangle.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    const Node* n = GetNode();
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        Node* c = n->Child(i);
        if (!c->ActiveInHierarchy() || c->IsDestroyed() || LayoutUtility::Ignores(c)) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Applies the same precedence as LayoutUtility::Get to cached component pointers, which saves the
// signature from scanning components on a steady screen.
LayoutSizes LayoutGroup::FromSource(const Source& src, int axis) {
    LayoutSizes s;
    // Enabled is read on each call because switching a component on or off does not change the
    // component count that the cache watches.
    const LayoutElement* e = src.element && src.element->Enabled() ? src.element : nullptr;
    const LayoutGroup* g = src.group && src.group->Enabled() ? src.group : nullptr;
    const Graphic* gr = src.graphic && src.graphic->Enabled() ? src.graphic : nullptr;
    float emin = e ? (axis == 0 ? e->minWidth : e->minHeight) : -1;
    float epref = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1;
    float eflex = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
    s.min = emin >= 0 ? emin : g ? g->minSize(axis) : gr ? (axis == 0 ? gr->minWidth() : gr->minHeight()) : 0;
    s.preferred = epref >= 0 ? epref
                  : g        ? g->preferredSize(axis)
                  : gr       ? (axis == 0 ? gr->preferredWidth() : gr->preferredHeight())
                             : 0;
    s.preferred = std::max(s.preferred, s.min);
    s.flexible = eflex >= 0 ? eflex : g ? g->flexibleSize(axis) : 0;
    return s;
}

uint64_t LayoutGroup::LayoutSignature() const {
    uint64_t h = OwnSignature();
    const Node* self = GetNode();
    auto* rt = self->GetComponent<RectTransform>();
    if (rt) h = Mix(h, Bits(rt->rect().width) ^ (Bits(rt->rect().height) << 5));
    h = Mix(h, Bits(padding.left) ^ Bits(padding.right) << 1 ^ Bits(padding.top) << 2 ^ Bits(padding.bottom) << 3);
    h = Mix(h, static_cast<uint64_t>(childAlignment));
    // Rebuild the sources when the children or their components changed.
    bool stale = _sources.size() != self->ChildCount();
    // The identity test comes first, so a stored node is followed just when it is still the child
    // at that index; a removed child's pointer is not touched.
    for (size_t i = 0; !stale && i < _sources.size(); ++i) {
        const Source& src = _sources[i];
        stale = src.node != self->Child(i) || src.components != src.node->ComponentCount() ||
                src.active != src.node->ActiveInHierarchy();
    }
    if (stale) {
        _sources.clear();
        for (size_t i = 0; i < self->ChildCount(); ++i) {
            Node* c = self->Child(i);
            Source src{c, c->ComponentCount(), c->ActiveInHierarchy(), nullptr, nullptr, nullptr};
            for (size_t k = 0; k < c->ComponentCount(); ++k) {
                const Component* comp = c->ComponentAt(k);
                if (comp->IsDestroyed()) continue;
                if (!src.element) src.element = dynamic_cast<const LayoutElement*>(comp);
                if (!src.group) src.group = dynamic_cast<const LayoutGroup*>(comp);
                if (!src.graphic) src.graphic = dynamic_cast<const Graphic*>(comp);
            }
            _sources.push_back(src);
        }
        h = Mix(h, 0x5eed);  // a changed child list always rebuilds
    }
    for (const Source& src : _sources) {
        // Leaves out the children that Children() skips, so changes inside them cause no rebuild.
        if (!src.active || (src.element && src.element->Enabled() && src.element->ignoreLayout)) continue;
        auto* crt = src.node->GetComponent<RectTransform>();
        if (!crt) continue;
        // Mixing depends on order, so the address ties the sizes that follow to this child.
        h = Mix(h, reinterpret_cast<uintptr_t>(src.node));
        for (int axis = 0; axis < 2; ++axis) {
            LayoutSizes sz = FromSource(src, axis);
            h = Mix(h, Bits(sz.preferred));
            h = Mix(h, Bits(sz.min) ^ Bits(sz.flexible) << 7);
        }
        // What the group last set: someone moving a child puts it back.
        h = Mix(h, Bits(crt->anchoredPosition().x) ^ Bits(crt->anchoredPosition().y) << 9);
        h = Mix(h, Bits(crt->sizeDelta().x) ^ Bits(crt->sizeDelta().y) << 9);
    }
    return h;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchor values run row by row, three per row: 5 is column 2 and row 1, so it gives 1
    // (right) and 0.5 (middle).
    int a = static_cast<int>(childAlignment);
    if (axis == 0) return static_cast<float>(a % 3) * 0.5f;
    return static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
}

float LayoutGroup::StartOffset(int axis, float required) const {
    auto* rt = GetNode()->GetComponent<RectTransform>();
    float size = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    // `required` excludes the padding, which is taken off here. With size 300, required 200 and
    // padding of 10 per side, 80 is left; centred, the content starts at 10 + 40 = 50.
    float surplus = size - required - (axis == 0 ? padding.horizontal() : padding.vertical());
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// pos is the distance from the parent's left (axis 0) or top (axis 1) edge to the child's near edge.
void LayoutGroup::SetChild(RectTransform* child, int axis, float pos, float size) const {
    // Changes one axis and leaves the other as it was, so the horizontal and vertical passes do
    // not undo each other.
    Vec2 amin = child->anchorMin(), amax = child->anchorMax();
    if (axis == 0) {
        // Both anchors go to one edge so that the size delta below is the child's actual size,
        // independent of the parent's.
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    child->SetAnchors(amin, amax);
    Vec2 sd = child->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    child->SetSizeDelta(sd);
    Vec2 ap = child->anchoredPosition();
    Vec2 pv = child->pivot();
    if (axis == 0)
        ap.x = pos + size * pv.x;
    else
        ap.y = -pos - size * (1 - pv.y);
    child->SetAnchoredPosition(ap);
}

uint64_t HorizontalOrVerticalLayoutGroup::OwnSignature() const {
    // The four flags take the low bits and the class name's length sits above them.
    return Mix(Bits(spacing), childControlWidth | childControlHeight << 1 | childForceExpandWidth << 2 |
                                  childForceExpandHeight << 3 | static_cast<uint64_t>(ClassName().size()) << 8);
}

// Along the group's direction sizes add up; across it the largest child counts. Children
// preferring 50 and 70, with spacing 10 and 5 of padding per side, give 140 along and 80 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool vertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    bool along = (vertical ? 1 : 0) == axis;
    auto children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const Node* c = children[i]->GetNode();
        float mn, pr, fl;
        if (control) {
            mn = LayoutUtility::GetMinSize(c, axis);
            pr = LayoutUtility::GetPreferredSize(c, axis);
            fl = LayoutUtility::GetFlexibleSize(c, axis);
        } else {
            // A child whose size the group does not control counts with its present size as both
            // minimum and preferred.
            mn = pr = axis == 0 ? children[i]->sizeDelta().x : children[i]->sizeDelta().y;
            fl = 0;
        }
        if (expand) fl = std::max(fl, 1.0f);
        if (along) {
            // Spacing goes between children, so the first adds none.
            float sp = i == 0 ? 0 : spacing;
            totalMin += mn + sp;
            totalPref += pr + sp;
            totalFlex += fl;
        } else {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pr + pad, totalPref);
            totalFlex = std::max(fl, totalFlex);
        }
    }
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = std::max(totalMin, totalPref);
    _totalFlexible[axis] = totalFlex;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    auto* rt = GetNode()->GetComponent<RectTransform>();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool along = (vertical ? 1 : 0) == axis;
    auto children = Children();
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float nearPad = axis == 0 ? padding.left : padding.top;
    if (!along) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn = LayoutUtility::GetMinSize(c->GetNode(), axis);
            float pr = LayoutUtility::GetPreferredSize(c->GetNode(), axis);
            float fl = LayoutUtility::GetFlexibleSize(c->GetNode(), axis);
            if (expand) fl = std::max(fl, 1.0f);
            // The child takes the inner space within its limits: with 180 inside, a minimum of 50
            // and a preferred size of 100 it gets 100, while any flexible weight lifts the upper
            // limit and it fills the 180.
            float childSize =
                control ? std::clamp(inner, mn, fl > 0 ? size : pr) : (axis == 0 ? c->sizeDelta().x : c->sizeDelta().y);
            float pos = nearPad + (inner - childSize) * alignment;
            SetChild(c, axis, pos, childSize);
        }
        return;
    }
    float pos = nearPad;
    // The stored total already holds padding and spacing, so it compares directly with the full
    // size.
    float surplus = size - _totalPreferred[axis];
    float itemFlexMultiplier = 0, minMaxLerp = 0;
    if (surplus > 0) {
        if (_totalFlexible[axis] == 0)
            pos = StartOffset(axis, _totalPreferred[axis] - pad);
        else
            itemFlexMultiplier = surplus / _totalFlexible[axis];
    }
    // Short of space, children shrink from preferred towards minimum by the same fraction: with
    // totals of 100 and 200 and a size of 150 it is 0.5. Below the total minimum it stays 0 and
    // the children overflow. The test avoids dividing by zero when the totals match.
    if (_totalMin[axis] != _totalPreferred[axis])
        minMaxLerp = math::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (RectTransform* c : children) {
        float mn, pr, fl;
        if (control) {
            mn = LayoutUtility::GetMinSize(c->GetNode(), axis);
            pr = LayoutUtility::GetPreferredSize(c->GetNode(), axis);
            fl = LayoutUtility::GetFlexibleSize(c->GetNode(), axis);
        } else {
            mn = pr = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
            fl = 0;
        }
        if (expand) fl = std::max(fl, 1.0f);
        float childSize = math::Lerp(mn, pr, minMaxLerp) + fl * itemFlexMultiplier;
        // Without control the child keeps its own size and is merely moved.
        if (!control) childSize = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
        SetChild(c, axis, pos, childSize);
        pos += childSize + spacing;
    }
}

uint64_t GridLayoutGroup::OwnSignature() const {
    // The constraint goes in the upper 32 bits and the count in the lower; the cast to unsigned
    // stops a negative count from spreading its sign over the constraint.
    return Mix(Mix(Bits(cellSize.x) ^ Bits(cellSize.y) << 3, Bits(spacing.x) ^ Bits(spacing.y) << 3),
               static_cast<uint64_t>(constraint) << 32 | static_cast<uint32_t>(constraintCount));
}

void GridLayoutGroup::Counts(int n, int& cols, int& rows) const {
    auto* rt = GetNode()->GetComponent<RectTransform>();
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns need 3 rows, the last holding one.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        float width = rt ? rt->rect().width : 0;
        float step = cellSize.x + spacing.x;
        cols =
            step > 0
                ? std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 1e-3f) / step)))
                : 1;
        rows = (n + cols - 1) / cols;
    }
    // Place divides by cols, and a fixed row count with no children yields 0, so at least one
    // column is kept. Rows may stay 0 for an empty flexible or fixed-column grid.
    cols = std::max(cols, 1);
    rows = std::max(rows, n > 0 ? 1 : 0);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(Children().size()), cols = 1, rows = 0;
    Counts(n, cols, rows);
    // A flexible grid can wrap down to one column, so that is its minimum width. Its preferred
    // width is the columns that fit now, capped by the children: five children with room for three
    // cells of 100 and gaps of 10 prefer 320 plus padding.
    int c = constraint == Constraint::Flexible ? 1 : std::min(cols, std::max(n, 1));
    _totalMin[0] = padding.horizontal() + (cellSize.x + spacing.x) * c - spacing.x;
    _totalPreferred[0] = padding.horizontal() + (cellSize.x + spacing.x) * std::min(cols, std::max(n, 1)) - spacing.x;
    _totalFlexible[0] = 0;
}

// In a flexible grid the rows depend on the current width, so the width has to be settled before
// this height is right. Without rows the height is the padding alone, with no gap subtracted.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(Children().size()), cols = 1, rows = 0;
    Counts(n, cols, rows);
    float h = padding.vertical() + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
    _totalMin[1] = _totalPreferred[1] = h;
    _totalFlexible[1] = 0;
}

void GridLayoutGroup::Place(int axis) {
    auto children = Children();
    int n = static_cast<int>(children.size()), cols = 1, rows = 0;
    Counts(n, cols, rows);
    // Aligns by the columns in use, so two children in a five-column grid are centred as two. A
    // short last row still starts at the common left edge.
    int usedCols = std::min(cols, std::max(n, 1));
    float required =
        axis == 0 ? (cellSize.x + spacing.x) * usedCols - spacing.x : (cellSize.y + spacing.y) * rows - spacing.y;
    float start = StartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        // Cells fill left to right and then down, also under a fixed row count. Children get the
        // cell size whatever size they prefer.
        int col = i % cols, row = i / cols;
        if (axis == 0)
            SetChild(children[i], 0, start + (cellSize.x + spacing.x) * col, cellSize.x);
        else
            SetChild(children[i], 1, start + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

uint64_t ContentSizeFitter::LayoutSignature() const {
    uint64_t h = static_cast<uint64_t>(horizontalFit) | static_cast<uint64_t>(verticalFit) << 2;
    for (int axis = 0; axis < 2; ++axis) {
        h = Mix(h, Bits(LayoutUtility::GetPreferredSize(GetNode(), axis)) ^
                       Bits(LayoutUtility::GetMinSize(GetNode(), axis)) << 3);
        if (auto* rt = GetNode()->GetComponent<RectTransform>())
            h = Mix(h, Bits(axis == 0 ? rt->rect().width : rt->rect().height));
    }
    return h;
}

// Handles one axis and leaves it alone when unconstrained, so a width can be fixed by hand while
// the height follows the content.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetNode()->GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rt) return;
    // A group on the same node must have computed its sizes first.
    for (auto* g : GetNode()->GetComponents<LayoutGroup>()) {
        if (axis == 0)
            g->CalculateLayoutInputHorizontal();
        else
            g->CalculateLayoutInputVertical();
    }
    // For a group this reads the totals just stored; without the calls above it would return those
    // of an earlier pass.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(GetNode(), axis)
                                          : LayoutUtility::GetPreferredSize(GetNode(), axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
