/*
 * Builds skeleton animations from parsed JSON and answers lookups into them. FromJson turns each
 * item of the animation list into a SkeletonClip stored under its name, and gathers that clip's
 * events into one EventTimeline, whose constructor sorts them. A missing list, or an animation
 * without a usable name or duration, rejects the whole input with null, while a malformed frame or
 * event is merely skipped. FrameAt later converts an animation time into an index into the clip's
 * frames.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {

EventTimeline::EventTimeline(std::vector<SkeletonEvent> e) : events(std::move(e)) {
    // The stable sort keeps events with equal times in the order they were listed, so listeners
    // hear them in that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
}

int SkeletonClip::FrameAt(float animationTime) const {
    if (frames.empty()) return -1;
    // The negated test also catches a NaN duration, so the division below has a positive divisor.
    if (!(duration > 0)) return 0;
    const float t = std::clamp(animationTime / duration, 0.0f, 1.0f);
    const int n = static_cast<int>(frames.size());
    // With duration 1.2 and 4 frames, time 0.7 gives t = 0.58 and index 2. At time 1.2 the product
    // is 4, one past the end, and the min brings it back to 3.
    return std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("animations") || !j["animations"].is_array()) {
        Log::Error("[Skeleton] data without an animation list");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    if (j.contains("name") && j["name"].is_string()) data->name = j["name"].get<std::string>();
    for (const auto& a : j["animations"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("duration") ||
            !a["duration"].is_number()) {
            Log::Error("[Skeleton] " + data->name + ": animation without a name or duration");
            return nullptr;
        }
        auto clip = std::make_shared<SkeletonClip>();
        clip->name = a["name"].get<std::string>();
        clip->duration = a["duration"].get<float>();
        // Zero is accepted: such a clip shows its first frame and completes on its first update.
        if (!std::isfinite(clip->duration) || clip->duration < 0) {
            Log::Error("[Skeleton] " + data->name + ": bad duration of " + clip->name);
            return nullptr;
        }
        if (a.contains("frames") && a["frames"].is_array())
            for (const auto& f : a["frames"])
                if (f.is_string()) clip->frames.push_back(f.get<std::string>());
        std::vector<SkeletonEvent> events;
        if (a.contains("events") && a["events"].is_array())
            for (const auto& e : a["events"]) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                    !e["time"].is_number())
                    continue;
                SkeletonEvent ev;
                ev.name = e["name"].get<std::string>();
                ev.time = e["time"].get<float>();
                if (e.contains("int") && e["int"].is_number_integer()) ev.intValue = e["int"].get<int>();
                if (e.contains("float") && e["float"].is_number()) ev.floatValue = e["float"].get<float>();
                if (e.contains("string") && e["string"].is_string()) ev.stringValue = e["string"].get<std::string>();
                events.push_back(std::move(ev));
            }
        if (!events.empty()) clip->timelines.push_back(std::make_shared<EventTimeline>(std::move(events)));
        // A repeated name replaces the earlier clip. The move is only a cast until the assignment
        // runs, so clip->name can still be read for the key.
        data->animations[clip->name] = std::move(clip);
    }
    return data;
}

SkeletonClip* SkeletonData::FindAnimation(const std::string& n) const {
    auto it = animations.find(n);
    return it == animations.end() ? nullptr : it->second.get();
}

// Shares ownership, so a track entry can keep its clip alive after the data has been replaced.
std::shared_ptr<SkeletonClip> SkeletonData::FindAnimationShared(const std::string& n) const {
    auto it = animations.find(n);
    return it == animations.end() ? nullptr : it->second;
}

}  // namespace engine
