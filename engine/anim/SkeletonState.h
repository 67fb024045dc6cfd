#pragma once
// Plays skeleton animations on numbered tracks. Each track has a current entry and a queue; an entry
// raises Start when it first plays, Event for event keys it passes, Complete each time it reaches the end
// of its animation, Interrupt when another animation is set over it, then End and Dispose when it stops
// being current. Listeners can be attached right after SetAnimation: Start comes with the next update.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonState;

class TrackEntry {
public:
    SkeletonClip* Animation() const { return _clip.get(); }
    const std::string& AnimationName() const;
    int TrackIndex() const { return _track; }
    float AnimationEnd() const { return _clip ? _clip->duration : 0.0f; }

    bool Loop = false;
    // Plays the animation backwards (time runs from its end to its start).
    bool Reverse = false;
    float TimeScale = 1;
    // Queued entries: seconds after the previous entry's end (negative starts earlier).
    float Delay = 0;

    // Seconds played (loops included).
    float TrackTime() const { return _trackTime; }
    // Jumps; event keys before the new time do not fire.
    void SetTrackTime(float seconds);
    // The time inside the animation that is shown (wrapped for loops, mirrored when reversed).
    float AnimationTime() const;
    bool IsComplete() const { return _completions > 0; }
    TrackEntry* Next() const { return _next.get(); }

    CallbackList<TrackEntry*> Start, Interrupt, End, Dispose, Complete;
    CallbackList<TrackEntry*, const SkeletonEvent&> Event;

private:
    friend class SkeletonState;
    std::shared_ptr<SkeletonClip> _clip;
    int _track = 0;
    float _trackTime = 0;
    float _eventTime = -1;  // track time up to which events have fired
    int _completions = 0;
    bool _started = false;
    std::shared_ptr<TrackEntry> _next;
};

class SkeletonState {
public:
    SkeletonState() = default;
    explicit SkeletonState(std::shared_ptr<SkeletonData> data) : _data(std::move(data)) {}

    void SetData(std::shared_ptr<SkeletonData> data);
    SkeletonData* Data() const { return _data.get(); }

    // Replaces what the track plays (and drops its queue). Null, with an error, for an unknown name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track; plays at once on an empty track.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track and raises the notices.
    void Update(float deltaSeconds);

    float TimeScale = 1;
    // Raised for every entry of every track, after the entry's own listeners.
    CallbackList<TrackEntry*> Start, Interrupt, End, Dispose, Complete;
    CallbackList<TrackEntry*, const SkeletonEvent&> Event;

private:
    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
    void Retire(const std::shared_ptr<TrackEntry>& entry, bool interrupted);
    void DisposeQueue(const std::shared_ptr<TrackEntry>& entry);
    void UpdateEntry(int track, float dt);
    void FireEvents(TrackEntry& e, float from, float to);

    std::shared_ptr<SkeletonData> _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    // Entries that were disposed stay readable until the next update.
    std::vector<std::shared_ptr<TrackEntry>> _retired;
};

}  // namespace engine
