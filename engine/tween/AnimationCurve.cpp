/*
 * Stores keys in strictly increasing time order and interpolates between them with cubic Hermite
 * segments. The constructor and FromJson both insert through AddKey, which keeps the order that
 * Evaluate's binary search depends on. EvaluateNormalized maps progress onto the key range and
 * passes it to Evaluate.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear01() {
    return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // A NaN time would break the sorted order. Tangents are not checked, because an infinite one
    // marks a step.
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return;
    auto at =
        std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time)
        *at = key;
    else
        _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Written as a negation so that a NaN time also returns the first value.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The range checks above guarantee a key on each side, so next - 1 is valid.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Infinite tangents mean a step.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor dt. From (0, 0) to (2, 10) with flat
    // tangents, time 0.5 gives s 0.25 and a value of 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::EvaluateNormalized(float t) const {
    // Without keys the progress passes through unchanged, a linear ease.
    if (_keys.empty()) return t;
    return Evaluate(FirstTime() + (LastTime() - FirstTime()) * t);
}

bool AnimationCurve::FromJson(const nlohmann::json& j) {
    _keys.clear();
    if (!j.is_array()) return false;
    // Collected apart from _keys, so a bad entry halfway leaves the curve empty and not half
    // filled.
    std::vector<Keyframe> keys;
    for (const auto& e : j) {
        Keyframe k;
        auto num = [](const nlohmann::json& v, float& out) {
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        };
        if (e.is_array()) {
            if (e.size() < 2 || !num(e[0], k.time) || !num(e[1], k.value)) return false;
            // Omitted tangents stay 0, and elements after the fourth are ignored.
            if (e.size() > 2 && !num(e[2], k.inTangent)) return false;
            if (e.size() > 3 && !num(e[3], k.outTangent)) return false;
        } else if (e.is_object()) {
            if (!e.contains("time") || !e.contains("value") || !num(e["time"], k.time) || !num(e["value"], k.value))
                return false;
            if (e.contains("in") && !num(e["in"], k.inTangent)) return false;
            if (e.contains("out") && !num(e["out"], k.outTangent)) return false;
        } else {
            return false;
        }
        keys.push_back(k);
    }
    for (const auto& k : keys) AddKey(k);
    return true;
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : _keys) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}

}  // namespace engine
