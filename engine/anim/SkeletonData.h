#pragma once
// The data of a skeletal character as our stand-in keeps it: named animations with a duration, the
// sprites drawn over the animation (one frame set per animation), and timelines of named events.
//   {"name": "Puppy", "animations": [{"name": "idle", "duration": 1.2, "frames": ["puppy/idle_0", ...],
//                                     "events": [{"time": 0.5, "name": "Step"}]}]}
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonTimeline {
public:
    virtual ~SkeletonTimeline() = default;
};

class EventTimeline final : public SkeletonTimeline {
public:
    EventTimeline() = default;
    explicit EventTimeline(std::vector<SkeletonEvent> events);
    std::vector<SkeletonEvent> events;  // sorted by time
};

// One animation of the skeleton. Its timelines may be changed at run time (an event added for one play);
// every track entry playing it sees the change.
class SkeletonClip {
public:
    std::string name;
    float duration = 0;
    std::vector<std::shared_ptr<SkeletonTimeline>> timelines;
    std::vector<std::string> frames;  // sprite asset names spread evenly over the duration

    // Index into `frames` at an animation time (0 .. duration); -1 without frames.
    int FrameAt(float animationTime) const;
};

class SkeletonData {
public:
    std::string name;
    std::map<std::string, std::shared_ptr<SkeletonClip>> animations;

    // Null (and a logged error) on bad input.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j);
    SkeletonClip* FindAnimation(const std::string& name) const;
    std::shared_ptr<SkeletonClip> FindAnimationShared(const std::string& name) const;
};

}  // namespace engine
