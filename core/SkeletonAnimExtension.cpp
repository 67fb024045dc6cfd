/*
 * Attaches callbacks to a track entry's notices and adds event keys to an animation clip for a
 * single play. The added key goes into the clip's own timeline list, and a handler on the entry's
 * End notice takes it out again, so the cleanup depends on that notice being raised.
 */
#include "core/SkeletonAnimExtension.h"

#include <algorithm>

namespace game {

void SkeletonAnimExtension::AddLifeCycleEvent(engine::TrackEntry* trackEntry, SkeletonAnimLifecycleEvent lifecycleEvent,
                                              Callback callback) {
    if (!trackEntry || !callback) return;
    // Only one case runs, so the callback is moved at most once.
    switch (lifecycleEvent) {
        case SkeletonAnimLifecycleEvent::Start:
            trackEntry->Start += std::move(callback);
            break;
        case SkeletonAnimLifecycleEvent::Interrupt:
            trackEntry->Interrupt += std::move(callback);
            break;
        case SkeletonAnimLifecycleEvent::End:
            trackEntry->End += std::move(callback);
            break;
        case SkeletonAnimLifecycleEvent::Dispose:
            trackEntry->Dispose += std::move(callback);
            break;
        case SkeletonAnimLifecycleEvent::Complete:
            trackEntry->Complete += std::move(callback);
            break;
        default:
            break;
    }
}

void SkeletonAnimExtension::RemoveCustomEventTimeline(engine::SkeletonClip* animation,
                                                      const std::shared_ptr<engine::SkeletonTimeline>& timeline) {
    if (!animation || !timeline) return;
    auto& list = animation->timelines;
    // Compares pointers, not contents: a timeline with an equal key added for another play stays.
    // One that is no longer in the list is ignored.
    auto it = std::find(list.begin(), list.end(), timeline);
    if (it != list.end()) list.erase(it);
}

bool SkeletonAnimExtension::AddCustomEventForPlay(engine::SkeletonData* data, engine::TrackEntry* trackEntry,
                                                  const std::string& name, float time) {
    // All checks come before the first change, so false means that neither the clip nor the entry
    // was touched.
    if (!data || !trackEntry) return false;
    std::shared_ptr<engine::SkeletonClip> clip = data->FindAnimationShared(trackEntry->AnimationName());
    if (!clip) return false;
    engine::SkeletonEvent key;
    key.name = name;
    key.time = time;
    // Each call makes its own timeline, so overlapping plays of one clip each remove just their
    // own key.
    auto timeline = std::make_shared<engine::EventTimeline>(std::vector<engine::SkeletonEvent>{key});
    clip->timelines.push_back(timeline);
    // The clip is held, so the key comes out even if the skeleton changes data meanwhile.
    trackEntry->End += [clip, timeline](engine::TrackEntry*) { RemoveCustomEventTimeline(clip.get(), timeline); };
    return true;
}

}  // namespace game
