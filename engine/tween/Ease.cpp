/*
 * Turns linear progress into eased progress and translates easing kinds to and from text. Evaluate
 * clamps its input and then picks one formula per kind; the bounce kinds share a single helper
 * that the In and InOut forms mirror. Both name functions use the enum value as an index into one
 * table. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/base/Math.h"

namespace engine::ease {
namespace {

constexpr float kPi = math::kPi;

// Four parabolas that meet at height 1. As d * d equals n, the first reaches 1 at t = 1 / d; there
// the second has t = -0.5 / d and gives 0.25 + 0.75 = 1. Changing one constant alone makes the
// value jump at a join.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Must keep the order of the Ease enum, because FromName and Name convert by index. A new enum
// value needs its name at the same place and a larger array size.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease e, float t) {
    t = math::Clamp01(t);
    switch (e) {
        case Ease::Unset:
        // Unset is linear here; the switch to kDefaultEase happens in Tween::EasedProgress.
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // The formula gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic: {
            if (t <= 0 || t >= 1) return t;
            constexpr float c = 2 * kPi / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t <= 0 || t >= 1) return t;
            constexpr float c = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            // Pins both ends exactly; in between, the halves meet at t = 0.5, where the sine is -1
            // and both give 0.5.
            if (t <= 0 || t >= 1) return t;
            constexpr float c = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBack: {
            constexpr float s = kBackOvershoot;
            return (s + 1) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            constexpr float s = kBackOvershoot;
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too; the larger s
            // brings it back to about 10%.
            constexpr float s = kBackOvershoot * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Two half-size bounces: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2,
            // about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enum, which then acts as linear.
    return t;
}

// The match is exact and case-sensitive; "Unset" is a known name too and gives Ease::Unset, not
// nullopt.
std::optional<Ease> FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view Name(Ease e) {
    // A negative value turns into a huge index here, so the one bound check below covers both
    // sides.
    const auto i = static_cast<size_t>(e);
    return i < kNames.size() ? kNames[i] : std::string_view("Unset");
}

}  // namespace engine::ease
