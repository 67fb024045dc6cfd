/*
 * Makes tweens that move one value of a UI component, such as a position, colour or fill. Each
 * function passes a small read and write pair to On, which wraps them around a weak handle,
 * registers the tween through Tweens::To and makes the component its target. The value is first
 * read when the tween starts playing and is then written at every step.
 */
#include "engine/tween/UiTweens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// A tween on a component, through a weak handle: a destroyed component is never read or written.
template <class T, class C>
TweenerPtr<T> On(C* component, std::function<T(C&)> get, std::function<void(C&, const T&)> set, T end, float duration) {
    // Both closures copy this handle and resolve it at each call, so the tween does not keep the
    // component alive. The getter falls back to a default value once the component is gone.
    Handle<C> h(component);
    auto t = Tweens::To<T>(
        [h, get] {
            C* c = h.GetLive();
            return c ? get(*c) : T{};
        },
        [h, set](const T& v) {
            if (C* c = h.GetLive()) set(*c, v);
        },
        end, duration);
    t->SetTarget(component);
    return t;
}

}  // namespace

TweenerPtr<Vec2> UiTweens::AnchorPos(RectTransform* rect, Vec2 end, float duration, bool snapping) {
    // The value and component types are spelled out because a lambda can't be deduced as a
    // std::function parameter.
    auto t = On<Vec2, RectTransform>(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vec2& v) { r.SetAnchoredPosition(v); }, end, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<float> UiTweens::AnchorPosX(RectTransform* rect, float end, float duration, bool snapping) {
    auto t = On<float, RectTransform>(
        rect, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, const float& x) {
            // The y is fetched at write time, so AnchorPosX and AnchorPosY can run together on one
            // rectangle.
            r.SetAnchoredPosition({x, r.anchoredPosition().y});
        },
        end, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<float> UiTweens::AnchorPosY(RectTransform* rect, float end, float duration, bool snapping) {
    auto t = On<float, RectTransform>(
        rect, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, const float& y) {
            r.SetAnchoredPosition({r.anchoredPosition().x, y});
        },
        end, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<Vec2> UiTweens::SizeDelta(RectTransform* rect, Vec2 end, float duration, bool snapping) {
    auto t = On<Vec2, RectTransform>(
        rect, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vec2& v) { r.SetSizeDelta(v); }, end, duration);
    // Rounds both width and height to whole units at every step, not just at the end.
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<Color> UiTweens::ColorTo(Graphic* graphic, Color end, float duration) {
    // Alpha is part of the written colour. If a Fade runs on the same graphic, both write alpha
    // and the one advanced later in the frame wins.
    return On<Color, Graphic>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; }, end, duration);
}

TweenerPtr<float> UiTweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    // Writes the alpha field alone, so a colour change made elsewhere during the fade survives.
    return On<float, Graphic>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, const float& a) { g.color.a = a; }, endAlpha,
        duration);
}

TweenerPtr<float> UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    return On<float, CanvasGroup>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, const float& a) { g.alpha = a; }, endAlpha,
        duration);
}

TweenerPtr<float> UiTweens::FillAmount(Image* image, float end, float duration) {
    // The clamp covers the end value alone: 1.4 becomes 1, while the start is taken from the image
    // as it is.
    return On<float, Image>(
        image, [](Image& i) { return i.fillAmount; }, [](Image& i, const float& v) { i.fillAmount = v; },
        math::Clamp01(end), duration);
}

TweenerPtr<float> UiTweens::SliderValue(Slider* slider, float end, float duration) {
    return On<float, Slider>(
        slider, [](Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.SetValue(v); }, end, duration);
}

}  // namespace engine
