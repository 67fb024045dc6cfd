/*
 * Thin forwards to the engine's UI tweens for image alpha, image fill and anchored position. Each
 * passes its arguments on unchanged and returns the tweener, so the caller can go on configuring
 * it.
 */
#include "ui/framework/TweenExtension.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace game {

// No null check happens here; `image` reaches the engine as given.
engine::TweenerPtr<float> TweenExtension::FadeAlpha(engine::Image* image, float endValue, float duration) {
    return engine::UiTweens::Fade(image, endValue, duration);
}

engine::TweenerPtr<float> TweenExtension::TweenFillAmount(engine::Image* image, float endValue, float duration) {
    return engine::UiTweens::FillAmount(image, endValue, duration);
}

// `snapping` is handed through as is.
engine::TweenerPtr<float> TweenExtension::TweenAnchorPosX(engine::RectTransform* rect, float endValue, float duration,
                                                          bool snapping) {
    return engine::UiTweens::AnchorPosX(rect, endValue, duration, snapping);
}

engine::TweenerPtr<float> TweenExtension::TweenAnchorPosY(engine::RectTransform* rect, float endValue, float duration,
                                                          bool snapping) {
    return engine::UiTweens::AnchorPosY(rect, endValue, duration, snapping);
}

}  // namespace game
