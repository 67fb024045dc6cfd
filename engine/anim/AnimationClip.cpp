/*
 * Builds clips from JSON, writes them back, and applies them to nodes. Tracks name their property
 * as text; one table shared by the whole program maps that text to a setter, both when a clip is
 * loaded and again on each sample. A property therefore has to be registered before a clip using
 * it is loaded, or the track is dropped. Loading sorts the events by time, and the search for
 * events in a time window relies on that order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/object/Node.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation. The
// transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, ClipProperties::Setter, std::less<>>& Registry() {
    static std::map<std::string, ClipProperties::Setter, std::less<>> registry = [] {
        std::map<std::string, ClipProperties::Setter, std::less<>> r;
        // Reads the whole vector, changes one component and writes it back, so tracks for x and y
        // on the same node do not undo each other.
        auto pos = [](int axis) {
            return [axis](Node& n, float v) {
                Vec3 p = n.LocalPosition();
                (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
                n.SetLocalPosition(p);
            };
        };
        auto scale = [](int axis) {
            return [axis](Node& n, float v) {
                Vec3 s = n.LocalScale();
                (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
                n.SetLocalScale(s);
            };
        };
        r["localPosition.x"] = pos(0);
        r["localPosition.y"] = pos(1);
        r["localPosition.z"] = pos(2);
        r["localScale.x"] = scale(0);
        r["localScale.y"] = scale(1);
        r["localScale.z"] = scale(2);
        r["localRotation.z"] = [](Node& n, float v) { n.SetLocalRotationZ(v); };
        // Curves give floats, so the flag switches at one half: 0.49 turns the node off, 0.5 turns
        // it on.
        r["active"] = [](Node& n, float v) { n.SetActive(v >= 0.5f); };
        return r;
    }();
    return registry;
}

}  // namespace

// Registering a known name replaces its setter.
void ClipProperties::Register(std::string_view name, Setter setter) {
    Registry()[std::string(name)] = std::move(setter);
}

// The pointer stays good while other names are added, because map entries do not move.
const ClipProperties::Setter* ClipProperties::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        Log::Error("[Animation] clip without a name");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j["name"].get<std::string>();
    if (j.contains("loop") && j["loop"].is_boolean()) clip->loop = j["loop"].get<bool>();
    float longestKey = 0;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) {
            Log::Error("[Animation] clip " + clip->name + ": tracks must be a list");
            return nullptr;
        }
        for (const auto& t : j["tracks"]) {
            ClipTrack track;
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string() || !t.contains("keys") ||
                !track.curve.FromJson(t["keys"])) {
                Log::Error("[Animation] clip " + clip->name + ": bad track");
                return nullptr;
            }
            track.property = t["property"].get<std::string>();
            if (t.contains("path") && t["path"].is_string()) track.path = t["path"].get<std::string>();
            // Unlike a malformed track, which rejects the whole clip, an unknown property costs
            // only its own track. Its keys do not count towards the clip's length either.
            if (!ClipProperties::Find(track.property)) {
                Log::Error("[Animation] clip " + clip->name + ": unknown property " + track.property);
                continue;
            }
            longestKey = std::max(longestKey, track.curve.LastTime());
            clip->tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events") && j["events"].is_array()) {
        for (const auto& e : j["events"]) {
            // A malformed event is dropped without a log line and the clip still loads.
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
                !e["name"].is_string())
                continue;
            clip->events.push_back({e["time"].get<float>(), e["name"].get<std::string>()});
        }
        // The sort is stable, so events with equal times fire in the order they were listed.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Without a usable length the clip lasts until the latest key of its kept tracks: tracks
    // ending at 0.3 and 0.5 give 0.5. A finite length that is not negative wins, even when it is
    // shorter than the keys.
    clip->length = longestKey;
    if (j.contains("length") && j["length"].is_number()) {
        const float l = j["length"].get<float>();
        if (std::isfinite(l) && l >= 0) clip->length = l;
    }
    return clip;
}

nlohmann::json AnimationClip::ToJson() const {
    nlohmann::json j = {{"name", name}, {"length", length}, {"loop", loop}};
    nlohmann::json t = nlohmann::json::array();
    for (const auto& track : tracks)
        t.push_back({{"path", track.path}, {"property", track.property}, {"keys", track.curve.ToJson()}});
    j["tracks"] = std::move(t);
    nlohmann::json e = nlohmann::json::array();
    for (const auto& event : events) e.push_back({{"time", event.time}, {"name", event.name}});
    j["events"] = std::move(e);
    return j;
}

// Nodes are looked up by path on each call, so a child that is absent now is skipped and picked up
// once it exists.
void AnimationClip::Sample(Node& root, float time) const {
    for (const auto& track : tracks) {
        Node* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        if (const ClipProperties::Setter* set = ClipProperties::Find(track.property))
            (*set)(*target, track.curve.Evaluate(time));
    }
}

// Leaving out `from` and including `to` lets windows be chained: after 0 to 0.3 and then 0.3 to
// 0.5, an event at 0.3 has fired once. An event at 0 falls outside both, so players ask for it
// separately with the window -1 to 0.
void AnimationClip::EventsBetween(float from, float to, const std::function<void(const ClipEvent&)>& fn) const {
    for (const auto& e : events) {
        if (e.time > to) break;
        if (e.time > from || (from < 0 && e.time >= 0)) fn(e);
    }
}

}  // namespace engine
