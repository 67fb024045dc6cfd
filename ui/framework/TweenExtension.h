#pragma once
// Tweens of images and rectangles for page animations and widgets. Each tween's target is the object it
// moves, so it can be killed by target and dies with it.
#include "engine/tween/Tweener.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TweenExtension {
public:
    // The colour's alpha only; red, green and blue stay.
    static engine::TweenerPtr<float> FadeAlpha(engine::Image* image, float endValue, float duration);
    // To the end value clamped to 0 .. 1.
    static engine::TweenerPtr<float> TweenFillAmount(engine::Image* image, float endValue, float duration);
    // One axis of the anchored position moves; snapping rounds to whole units.
    static engine::TweenerPtr<float> TweenAnchorPosX(engine::RectTransform* rect, float endValue, float duration,
                                                     bool snapping = false);
    static engine::TweenerPtr<float> TweenAnchorPosY(engine::RectTransform* rect, float endValue, float duration,
                                                     bool snapping = false);
};

}  // namespace game
