/*
 * Advances animations on numbered tracks and tells listeners what happens on the way. Update
 * visits the tracks; UpdateEntry starts an entry, moves its time, fires the event keys passed,
 * counts completions and hands over to the queued entry. A slot of _tracks owns the current entry,
 * and the queue is a chain through _next. Listeners may change tracks while they are being called,
 * so UpdateEntry holds its entry by shared pointer and compares the slot again after the
 * callbacks. Entries taken off a track go to _retired, which keeps raw pointers to them valid
 * until the next Update.
 */
#include "engine/anim/SkeletonState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

const std::string& TrackEntry::AnimationName() const {
    static const std::string none;
    return _clip ? _clip->name : none;
}

void TrackEntry::SetTrackTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    _trackTime = seconds < 0 ? 0 : seconds;
    // Event time jumps along, and FireEvents takes only keys strictly after it, so a key exactly
    // at the new time is skipped too.
    _eventTime = _trackTime;
}

float TrackEntry::AnimationTime() const {
    const float d = AnimationEnd();
    float t = _trackTime;
    // Returning here keeps fmod from dividing by zero. With duration 2 and track time 4.5, a loop
    // shows 0.5, or 1.5 when reversed; a single play stays at 2, or at 0 when reversed.
    if (d <= 0) return 0;
    if (Loop) {
        t = std::fmod(t, d);
    } else {
        t = std::min(t, d);
    }
    return Reverse ? d - t : t;
}

void SkeletonState::SetData(std::shared_ptr<SkeletonData> data) {
    // Clearing first lets the End and Dispose listeners run while the old data is still in place.
    ClearTracks();
    _data = std::move(data);
}

std::shared_ptr<TrackEntry> SkeletonState::MakeEntry(int track, const std::string& name, bool loop) {
    if (track < 0 || track > 64) {
        Log::Error("[Skeleton] bad track index " + std::to_string(track));
        return nullptr;
    }
    auto clip = _data ? _data->FindAnimationShared(name) : nullptr;
    if (!clip) {
        Log::Error("[Skeleton] animation not found: " + name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->_clip = std::move(clip);
    e->_track = track;
    e->Loop = loop;
    // Grows only after the checks, so a failed call leaves the tracks as they were. Resizing can
    // move the slots, so callers must take a slot reference after this call, not before.
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    return e;
}

// Callers take the entry out of its slot and cut its _next first, so listeners already see the
// track's new state. The entry's own listeners run before those of the state.
void SkeletonState::Retire(const std::shared_ptr<TrackEntry>& e, bool interrupted) {
    if (!e) return;
    _retired.push_back(e);
    if (interrupted) {
        e->Interrupt.Invoke(e.get());
        Interrupt.Invoke(e.get());
    }
    e->End.Invoke(e.get());
    End.Invoke(e.get());
    e->Dispose.Invoke(e.get());
    Dispose.Invoke(e.get());
}

// Queued entries never became current, so they get Dispose without Interrupt or End. Each is
// unlinked before its listeners run, with the rest of the chain held in next.
void SkeletonState::DisposeQueue(const std::shared_ptr<TrackEntry>& from) {
    auto e = from;
    while (e) {
        auto next = e->_next;
        e->_next.reset();
        _retired.push_back(e);
        e->Dispose.Invoke(e.get());
        Dispose.Invoke(e.get());
        e = next;
    }
}

TrackEntry* SkeletonState::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    auto old = _tracks[static_cast<size_t>(track)];
    // The new entry is in place before the old one's listeners run, so GetCurrent inside them
    // returns the new one. If a listener replaces it in turn, _retired keeps the returned pointer
    // readable.
    _tracks[static_cast<size_t>(track)] = e;
    if (old) {
        auto queue = old->_next;
        old->_next.reset();
        Retire(old, true);
        DisposeQueue(queue);
    }
    return e.get();
}

TrackEntry* SkeletonState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    // An infinite delay would keep the entry from ever taking over, so a delay that is not finite
    // counts as 0.
    e->Delay = std::isfinite(delay) ? delay : 0;
    auto& slot = _tracks[static_cast<size_t>(track)];
    if (!slot) {
        slot = e;
        return e.get();
    }
    TrackEntry* last = slot.get();
    while (last->_next) last = last->_next.get();
    last->_next = e;
    return e.get();
}

TrackEntry* SkeletonState::GetCurrent(int track) const {
    return track >= 0 && static_cast<size_t>(track) < _tracks.size() ? _tracks[static_cast<size_t>(track)].get()
                                                                     : nullptr;
}

void SkeletonState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    auto old = _tracks[static_cast<size_t>(track)];
    _tracks[static_cast<size_t>(track)].reset();
    if (!old) return;
    auto queue = old->_next;
    old->_next.reset();
    Retire(old, false);
    DisposeQueue(queue);
}

void SkeletonState::ClearTracks() {
    for (size_t i = 0; i < _tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Fires the keys in the window from < key <= to. Leaving out the lower bound keeps a key on the
// border of two updates from firing twice; the initial _eventTime of -1 lets a key at 0 fire even
// when the first step is 0.
void SkeletonState::FireEvents(TrackEntry& e, float from, float to) {
    const float d = e.AnimationEnd();
    if (!(to > from) && !(from < 0)) return;
    const auto clip = e._clip;  // a listener may change the track
    // Event keys in track time: round k of a loop puts key t at k·d + t (d − t when reversed).
    std::vector<std::pair<float, SkeletonEvent>> due;
    // With a looping duration of 2 and a window from 1.9 to 4.6, rounds 0 to 2 are tried. A key at
    // 0.5 then lands at 0.5, 2.5 and 4.5, and the last two fire.
    const int firstRound = d > 0 && e.Loop ? static_cast<int>(std::floor(std::max(from, 0.0f) / d)) : 0;
    const int lastRound = d > 0 && e.Loop ? static_cast<int>(std::floor(to / d)) : 0;
    for (const auto& tl : clip->timelines) {
        const auto* events = dynamic_cast<const EventTimeline*>(tl.get());
        if (!events) continue;
        for (const auto& ev : events->events) {
            for (int k = firstRound; k <= lastRound && k - firstRound < 1000; ++k) {
                const float key = e.Reverse ? d - ev.time : ev.time;
                const float at = static_cast<float>(k) * d + key;
                if (at > from && at <= to) due.emplace_back(at, ev);
            }
        }
    }
    // Keys were collected event by event across rounds, so they must be put in time order. The
    // list holds copies, so listeners may edit the timelines meanwhile.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int track = e._track;
    for (const auto& [at, ev] : due) {
        // Once a listener has replaced or cleared this entry, its remaining keys are dropped.
        if (GetCurrent(track) != &e) return;
        e.Event.Invoke(&e, ev);
        Event.Invoke(&e, ev);
    }
}

void SkeletonState::UpdateEntry(int track, float dt) {
    std::shared_ptr<TrackEntry> e = _tracks[static_cast<size_t>(track)];
    if (!e) return;
    if (!e->_started) {
        e->_started = true;
        e->Start.Invoke(e.get());
        Start.Invoke(e.get());
        if (_tracks[static_cast<size_t>(track)] != e) return;
    }
    const float step = dt * TimeScale * e->TimeScale;
    const float from = e->_trackTime;
    // A negative or NaN step counts as 0, so updates never move track time back; Reverse only
    // mirrors the time shown and the keys.
    const float to = from + (step > 0 ? step : 0);
    e->_trackTime = to;
    const float d = e->AnimationEnd();

    FireEvents(*e, e->_eventTime, to);
    e->_eventTime = to;
    if (_tracks[static_cast<size_t>(track)] != e) return;

    // Complete once per round for loops, once for a single play.
    int rounds = 0;
    // A clip without length completes once, even when looping, which also avoids dividing by zero
    // below.
    if (d <= 0) {
        rounds = e->_completions == 0 ? 1 : 0;
    } else if (e->Loop) {
        // Counts the loop ends crossed: with duration 2, going from 1.9 to 4.6 gives 2 - 0 = 2
        // completions.
        rounds = static_cast<int>(std::floor(to / d)) - static_cast<int>(std::floor(from / d));
    } else {
        rounds = e->_completions == 0 && to >= d ? 1 : 0;
    }
    for (int i = 0; i < rounds && i < 1000; ++i) {
        ++e->_completions;
        e->Complete.Invoke(e.get());
        Complete.Invoke(e.get());
        if (_tracks[static_cast<size_t>(track)] != e) return;
    }

    // The queued entry takes over once this one has played out, with the time left over.
    if (auto next = e->_next) {
        // With duration 1.2 and Delay -0.2 the switch comes at 1.0; reaching 1.3 leaves 0.3 for
        // the next entry. A delay reaching back before the start is held at 0.
        const float switchAt = std::max(0.0f, d + next->Delay);
        if (to >= switchAt) {
            const float leftover = to - switchAt;
            e->_next.reset();
            _tracks[static_cast<size_t>(track)] = next;
            Retire(e, false);
            // Back to unscaled seconds: the next entry applies its own time scale.
            const float scale = TimeScale * e->TimeScale;
            // Skipped if a listener of the retired entry changed the track. With a combined scale
            // of 2, 0.3 left over becomes 0.15 unscaled seconds. The recursion lets several short
            // entries pass within one update.
            if (_tracks[static_cast<size_t>(track)] == next && scale > 0) UpdateEntry(track, leftover / scale);
        }
    }
}

void SkeletonState::Update(float deltaSeconds) {
    _retired.clear();
    // Rejects negative and NaN steps but lets 0 through, which still raises Start and fires keys
    // at time 0 for new entries.
    if (!(deltaSeconds >= 0)) return;
    // The size is read again on each pass because a listener may add tracks; an index survives the
    // resize where an iterator would not.
    for (size_t i = 0; i < _tracks.size(); ++i) UpdateEntry(static_cast<int>(i), deltaSeconds);
}

}  // namespace engine
