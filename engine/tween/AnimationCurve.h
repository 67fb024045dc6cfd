#pragma once
// A keyframed curve (cubic Hermite between keys), used as a custom ease and by clip tracks.
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(const std::vector<Keyframe>& keys);
    // Straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear01();

    // Keys are kept sorted by time; a key at an existing time replaces it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    size_t Length() const { return _keys.size(); }
    bool HasKeys() const { return !_keys.empty(); }
    float FirstTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float LastTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // Clamped to the first and last key outside their range; 0 without keys.
    float Evaluate(float time) const;
    // As an ease: progress 0..1 mapped onto the curve's key range.
    float EvaluateNormalized(float t) const;

    // [[time, value, inTangent, outTangent], ...] or [{"time":..,"value":..,"in":..,"out":..}, ...];
    // false (and the curve left empty) on anything else.
    bool FromJson(const nlohmann::json& j);
    // The keys as [[time, value, inTangent, outTangent], ...].
    nlohmann::json ToJson() const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
