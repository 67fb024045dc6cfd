#pragma once
// A named clip: curves on properties of nodes below the animated node, and named events at clip times.
// Clips come from templates as JSON:
//   {"name": "PageShow", "length": 0.5, "loop": false,
//    "tracks": [{"path": "Content", "property": "localScale.x", "keys": [[0, 0.1], [0.5, 1]]}],
//    "events": [{"time": 0.3, "name": "FlyAniCallback"}]}
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace engine {

class Node;

struct ClipTrack {
    std::string path;      // child path from the animated node; empty for the node itself
    std::string property;  // a name known to ClipProperties
    AnimationCurve curve;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time

    // Null (and a logged error) when the JSON is not a clip; unknown properties are logged and skipped.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j);
    // The form FromJson reads.
    nlohmann::json ToJson() const;
    // Writes every track's value at `time` onto the nodes under `root`.
    void Sample(Node& root, float time) const;
    // Calls `fn` for each event with from < time <= to (and time == 0 when from is negative).
    void EventsBetween(float from, float to, const std::function<void(const ClipEvent&)>& fn) const;
};

// The properties clip tracks can drive, by name. The engine knows the transform and the active flag;
// later layers add theirs (alpha of canvas groups, colours of graphics, anchored positions).
class ClipProperties {
public:
    using Setter = std::function<void(Node&, float)>;
    static void Register(std::string_view name, Setter setter);
    static const Setter* Find(std::string_view name);
};

}  // namespace engine
