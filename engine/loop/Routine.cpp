/*
 * Runs coroutines from a list of entries, each owning one coroutine frame. A routine runs at once
 * up to its first wait, and the wait types write a WaitState into its promise. The two step
 * functions later compare that state with the clock from SetTime, which must come first in a
 * frame, and resume what is ready. Once a routine is started, Resume alone continues or destroys
 * it, and wakes those waiting for it. Finished entries stay listed until Sweep finds no routine or
 * step active.
 */
#include "engine/loop/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/Component.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

struct RoutineScheduler::Entry {
    RoutineId id = 0;
    Handle<Component> owner;
    bool hasOwner = false;
    const Component* ownerRaw = nullptr;  // identity only, for StopOwner
    Routine::Handle handle;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
    bool endWaitSetInEndStep = false;
};

void NextFrame::Fill(detail::WaitState& w, RoutineScheduler* s) {
    // Clearing the whole state first drops what an earlier wait left behind, such as a predicate
    // or a shared request.
    w = {};
    w.kind = detail::WaitKind::NextFrame;
    w.frame = s->Frame();
}
void WaitSeconds::Fill(detail::WaitState& w, RoutineScheduler* s) {
    w = {};
    w.kind = detail::WaitKind::Seconds;
    w.frame = s->Frame();
    w.until = s->ScaledTime() + seconds;
}
void WaitRealSeconds::Fill(detail::WaitState& w, RoutineScheduler* s) {
    w = {};
    w.kind = detail::WaitKind::RealSeconds;
    w.frame = s->Frame();
    w.until = s->RealTime() + seconds;
}
void WaitUntil::Fill(detail::WaitState& w, RoutineScheduler* s) {
    w = {};
    w.kind = detail::WaitKind::Until;
    w.frame = s->Frame();
    w.predicate = std::move(predicate);
}
void WaitEndOfFrame::Fill(detail::WaitState& w, RoutineScheduler* s) {
    w = {};
    w.kind = detail::WaitKind::EndOfFrame;
    w.frame = s->Frame();
    w.until = s->InEndOfFrame() ? 1.0 : 0.0;  // set during the end step: wait for the next frame's end
}
void WaitRoutine::Fill(detail::WaitState& w, RoutineScheduler* s) {
    w = {};
    w.kind = detail::WaitKind::Routine;
    w.frame = s->Frame();
    w.routine = id;
}
void WaitRequest::Fill(detail::WaitState& w, RoutineScheduler* s) {
    w = {};
    w.kind = detail::WaitKind::Request;
    w.frame = s->Frame();
    w.request = std::move(request);
    w.requestRef = ref;
}

// Release passes the child's frame to the scheduler, so the Routine object no longer destroys it.
// The child runs inside this call, and the parent's wait is written only if the child is still
// unfinished afterwards.
bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    if (!scheduler || !child || !child->Valid()) return false;
    childId = scheduler->StartChild(parent.promise().id, child->Release());
    if (childId == 0) return false;  // finished at once: carry on without a frame's pause
    auto& w = parent.promise().wait;
    w = {};
    w.kind = detail::WaitKind::Routine;
    w.frame = scheduler->Frame();
    w.routine = childId;
    return true;
}

// Constructor and destructor are defined here because the entry list needs the complete Entry
// type, which the header only declares.
RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); Sweep(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    return StartHandle(owner, routine.Release());
}

RoutineId RoutineScheduler::StartChild(RoutineId parent, Routine::Handle h) {
    Component* owner = nullptr;
    for (auto& e : _entries)
        if (e->id == parent) owner = e->hasOwner ? e->owner.Get() : nullptr;
    return StartHandle(owner, h);
}

RoutineId RoutineScheduler::StartHandle(Component* owner, Routine::Handle h) {
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->hasOwner = owner != nullptr;
    entry->ownerRaw = owner;
    entry->handle = h;
    h.promise().scheduler = this;
    h.promise().id = entry->id;
    Entry* raw = entry.get();
    _entries.push_back(std::move(entry));
    RoutineId id = raw->id;
    // This may append entries and reallocate the list, but raw stays valid: the Entry is on the
    // heap and Resume does not sweep.
    Resume(*raw);
    return raw->done ? 0 : id;
}

// Continues e to its next suspension, or destroys it if it was stopped, lost its owner or ended. A
// stop requested while the routine runs is only a flag until control is back here, because a
// coroutine may be destroyed only while suspended.
void RoutineScheduler::Resume(Entry& e) {
    if (e.done) return;
    if (e.hasOwner && !e.owner.Get()) e.stopRequested = true;
    if (!e.stopRequested) {
        e.running = true;
        ++_running;
        e.handle.resume();
        --_running;
        e.running = false;
        if (auto error = e.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("[Routine] stopped by an exception: ") + ex.what());
            } catch (...) {
                Log::Error("[Routine] stopped by an exception");
            }
            e.stopRequested = true;
        }
    }
    if (e.stopRequested || e.handle.done()) {
        e.done = true;
        e.handle.destroy();
        e.handle = {};
        // Wake the routines that were waiting for this one.
        const RoutineId finished = e.id;
        // The size is read again each round because a woken routine may start more. Running
        // entries are skipped: their WaitState still holds the wait they last came out of, and a
        // running coroutine must not be resumed.
        for (size_t i = 0; i < _entries.size(); ++i) {
            Entry& w = *_entries[i];
            if (!w.done && !w.running && w.handle && w.handle.promise().wait.kind == detail::WaitKind::Routine &&
                w.handle.promise().wait.routine == finished)
                Resume(w);
        }
    }
}

// The frame test keeps a wait from ending in the frame it began, even for zero seconds: begun in
// frame 7, it can end from frame 8 on. Waits for a routine or a request have no such test.
bool RoutineScheduler::Ready(Entry& e) const {
    const auto& w = e.handle.promise().wait;
    switch (w.kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
            return _frame > w.frame;
        case detail::WaitKind::Seconds:
            return _frame > w.frame && _scaledTime + kTimeEpsilon >= w.until;
        case detail::WaitKind::RealSeconds:
            return _frame > w.frame && _realTime + kTimeEpsilon >= w.until;
        case detail::WaitKind::Until:
            return _frame > w.frame && (!w.predicate || w.predicate());
        case detail::WaitKind::EndOfFrame:
            return false;
        case detail::WaitKind::Routine:
            return !IsRunning(w.routine);
        case detail::WaitKind::Request:
            if (w.request) return w.request->IsDone();
            return !w.requestRef || w.requestRef->IsDone();
    }
    return false;
}

void RoutineScheduler::SetTime(unsigned long long frame, double scaledTime, double realTime) {
    _frame = frame;
    _scaledTime = scaledTime;
    _realTime = realTime;
}

void RoutineScheduler::RunFrameStep() {
    ++_running;  // no sweep while we walk the list
    // Routines started during the walk lie beyond count; they have already run to their first
    // wait.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.running) continue;
        if (e.stopRequested || (e.hasOwner && !e.owner.Get()) || Ready(e)) Resume(e);
    }
    --_running;
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    _inEndOfFrame = true;
    ++_running;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.running) continue;
        const auto& w = e.handle.promise().wait;
        if (w.kind != detail::WaitKind::EndOfFrame) continue;
        // A routine woken during this step can begin a new end-of-frame wait before the walk
        // reaches it. Begun in frame 7's end step, that wait has until 1 and frame 7, so it is
        // passed over now and resumed at the end of frame 8.
        if (w.until > 0 && w.frame >= _frame) continue;
        Resume(e);
    }
    --_running;
    _inEndOfFrame = false;
    Sweep();
}

// A routine that stops itself is still running here, so it only gets the flag and goes on to its
// next suspension, where Resume destroys it.
void RoutineScheduler::Stop(RoutineId id) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.id != id || e.done) continue;
        e.stopRequested = true;
        if (!e.running) Resume(e);  // destroys it and wakes waiters
    }
    Sweep();
}

void RoutineScheduler::StopOwner(const Component* owner) {
    if (!owner) return;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.ownerRaw != owner) continue;
        e.stopRequested = true;
        e.hasOwner = false;  // the owner may be mid-deletion; do not read it again
        if (!e.running) Resume(e);
    }
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.done) continue;
        e.stopRequested = true;
        if (!e.running) Resume(e);
    }
    Sweep();
}

// An unknown id counts as finished, so a wait for id 0 or for a swept routine ends at the next
// check.
bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : _entries)
        if (e->id == id) return !e->done;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->done; }));
}

// Erasing shifts the indexes the walks use and frees entries still referenced further up the
// stack, so it is put off while _running is above 0.
void RoutineScheduler::Sweep() {
    if (_running > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->done; }),
                   _entries.end());
}

}  // namespace engine
