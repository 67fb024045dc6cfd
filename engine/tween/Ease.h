#pragma once
// Easing equations: map a linear progress 0..1 to an eased one.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Unset,  // falls back to kDefaultEase
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The project's one default ease, used by every tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease {
// Overshoot of the Back family (about 10% past the end value).
inline constexpr float kBackOvershoot = 1.70158f;

// `t` is clamped to 0..1; Back and Elastic may return values outside 0..1.
float Evaluate(Ease ease, float t);
// "OutBack" and the like; nullopt for unknown names.
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace ease

}  // namespace engine
