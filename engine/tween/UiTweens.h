#pragma once
// Tweens of UI values: anchored positions and sizes of rectangles, colours and alphas of graphics,
// canvas group alpha, image fill amount, slider value. Each tween's target is the component it moves.
#include "engine/base/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class Slider;

class UiTweens {
public:
    static TweenerPtr<Vec2> AnchorPos(RectTransform* rect, Vec2 end, float duration, bool snapping = false);
    // One axis moves; the other keeps whatever it has at every step.
    static TweenerPtr<float> AnchorPosX(RectTransform* rect, float end, float duration, bool snapping = false);
    static TweenerPtr<float> AnchorPosY(RectTransform* rect, float end, float duration, bool snapping = false);
    static TweenerPtr<Vec2> SizeDelta(RectTransform* rect, Vec2 end, float duration, bool snapping = false);
    static TweenerPtr<Color> ColorTo(Graphic* graphic, Color end, float duration);
    // Alpha only; red, green and blue stay.
    static TweenerPtr<float> Fade(Graphic* graphic, float endAlpha, float duration);
    static TweenerPtr<float> Fade(CanvasGroup* group, float endAlpha, float duration);
    // End value clamped to 0 .. 1.
    static TweenerPtr<float> FillAmount(Image* image, float end, float duration);
    // Through SetValue, so the slider's change callback hears every step.
    static TweenerPtr<float> SliderValue(Slider* slider, float end, float duration);
};

}  // namespace engine
