#pragma once
// Two helpers over the skeletal animation's track entries and animations.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonState.h"

namespace game {

// One value per notice of a track entry; None selects nothing.
enum class SkeletonAnimLifecycleEvent { None = 0, Start = 1, Interrupt = 2, End = 3, Dispose = 4, Complete = 5 };

class SkeletonAnimExtension {
public:
    using Callback = std::function<void(engine::TrackEntry*)>;

    // Subscribes `callback` to the entry's notice named by `lifecycleEvent`; None or any other value (or a
    // missing entry) does nothing.
    static void AddLifeCycleEvent(engine::TrackEntry* trackEntry, SkeletonAnimLifecycleEvent lifecycleEvent,
                                  Callback callback);
    // Takes one timeline out of the animation's list (an event key added for one play).
    static void RemoveCustomEventTimeline(engine::SkeletonClip* animation,
                                          const std::shared_ptr<engine::SkeletonTimeline>& timeline);
    // An event key `name` at `time` in the animation the entry plays, for this play only: it is taken out
    // again when the entry ends. False without an entry, or when `data` lacks its animation.
    static bool AddCustomEventForPlay(engine::SkeletonData* data, engine::TrackEntry* trackEntry,
                                      const std::string& name, float time);
};

}  // namespace game
