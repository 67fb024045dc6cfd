// Clip tracks on UI values: canvas group alpha, graphic colour channels, rectangle positions and sizes,
// image fill amount.
#include "engine/anim/AnimationClip.h"
#include "engine/object/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Wraps a function that writes to a component of type C as a Setter. The component is looked up on
// the node at each call, and a node without one is left untouched. The lambda keeps its own copy
// of f, so the setter can outlive this call.
template <class C, class F>
ClipProperties::Setter On(F f) {
    return [f](Node& n, float v) {
        if (C* c = n.GetComponent<C>()) f(*c, v);
    };
}

// The lambda runs during static initialization, so Register has to work before main starts. The
// returned true only gives the constant a value to be initialized with.
const bool kRegistered = [] {
    ClipProperties::Register("alpha", On<CanvasGroup>([](CanvasGroup& g, float v) { g.alpha = v; }));
    ClipProperties::Register("color.r", On<Graphic>([](Graphic& g, float v) { g.color.r = v; }));
    ClipProperties::Register("color.g", On<Graphic>([](Graphic& g, float v) { g.color.g = v; }));
    ClipProperties::Register("color.b", On<Graphic>([](Graphic& g, float v) { g.color.b = v; }));
    ClipProperties::Register("color.a", On<Graphic>([](Graphic& g, float v) { g.color.a = v; }));
    ClipProperties::Register("fillAmount", On<Image>([](Image& i, float v) { i.fillAmount = v; }));
    // Each track drives one axis and reads the other back, so x and y can be animated
    // independently: writing x = 5 at position {1, 20} gives {5, 20}. The size setters below work
    // the same way.
    ClipProperties::Register("anchoredPosition.x", On<RectTransform>([](RectTransform& r, float v) {
                                 r.SetAnchoredPosition({v, r.anchoredPosition().y});
                             }));
    ClipProperties::Register("anchoredPosition.y", On<RectTransform>([](RectTransform& r, float v) {
                                 r.SetAnchoredPosition({r.anchoredPosition().x, v});
                             }));
    ClipProperties::Register("sizeDelta.x", On<RectTransform>([](RectTransform& r, float v) {
                                 r.SetSizeDelta({v, r.sizeDelta().y});
                             }));
    ClipProperties::Register("sizeDelta.y", On<RectTransform>([](RectTransform& r, float v) {
                                 r.SetSizeDelta({r.sizeDelta().x, v});
                             }));
    return true;
}();

}  // namespace
}  // namespace engine
