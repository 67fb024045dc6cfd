#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the player once a frame.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds(0.5f);
//       ...
//   }
//   component->StartRoutine(Blink());
//
// Keep awaited expressions simple (await a named object or a plain call): GCC 12 has had bugs with
// temporaries that live across a suspension inside a co_await expression.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class Component;
class RoutineScheduler;
using RoutineId = unsigned long long;

// Anything a routine can wait for that finishes by itself (asset loads, web requests).
class AsyncRequest {
public:
    virtual ~AsyncRequest() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Routine, Request };

struct WaitState {
    WaitKind kind = WaitKind::None;
    unsigned long long frame = 0;  // frame in which the wait began
    double until = 0;              // target time for Seconds and RealSeconds
    std::function<bool()> predicate;
    RoutineId routine = 0;
    std::shared_ptr<AsyncRequest> request;
    const AsyncRequest* requestRef = nullptr;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitState wait;
        RoutineScheduler* scheduler = nullptr;
        RoutineId id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine starts it under the same owner and waits until it has finished.
    struct Awaiter {
        Routine* child;
        RoutineId childId = 0;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }
    Awaiter operator co_await() & { return Awaiter{this}; }

private:
    Handle _handle;
};

namespace detail {
// Base for awaiters that only record a wait on the suspending routine.
template <class Derived>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { static_cast<Derived*>(this)->Fill(h.promise().wait, h.promise().scheduler); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine step.
struct NextFrame : detail::SimpleWait<NextFrame> {
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};
// Resumes once this many scaled seconds have passed (at the earliest in the next frame).
struct WaitSeconds : detail::SimpleWait<WaitSeconds> {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};
// As WaitSeconds, on unscaled real time.
struct WaitRealSeconds : detail::SimpleWait<WaitRealSeconds> {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};
// Resumes in the first routine step, from the next frame on, in which the predicate holds.
struct WaitUntil : detail::SimpleWait<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};
// Resumes after this frame's late hooks (drawing), before the end-of-frame destroys.
struct WaitEndOfFrame : detail::SimpleWait<WaitEndOfFrame> {
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};
// Waits for an already started routine to finish (or be stopped).
struct WaitRoutine : detail::SimpleWait<WaitRoutine> {
    explicit WaitRoutine(RoutineId i) : id(i) {}
    RoutineId id;
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};
// Waits for a request to report done. The shared form keeps the request alive while waiting.
struct WaitRequest : detail::SimpleWait<WaitRequest> {
    explicit WaitRequest(std::shared_ptr<AsyncRequest> r) : request(std::move(r)) {}
    explicit WaitRequest(const AsyncRequest& r) : ref(&r) {}
    std::shared_ptr<AsyncRequest> request;
    const AsyncRequest* ref = nullptr;
    void Fill(detail::WaitState& w, RoutineScheduler* s);
};

// Runs every routine of a player. Routines die with their owner component.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs `routine` up to its first wait; returns its id, or 0 when it finished at once or was empty.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwner(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // The player sets the clock at the start of each frame, then calls the two resume points.
    void SetTime(unsigned long long frame, double scaledTime, double realTime);
    void RunFrameStep();
    void RunEndOfFrame();
    // Used by awaiting a routine: starts `h` under the owner of routine `parent`.
    RoutineId StartChild(RoutineId parent, Routine::Handle h);

    unsigned long long Frame() const { return _frame; }
    double ScaledTime() const { return _scaledTime; }
    double RealTime() const { return _realTime; }
    bool InEndOfFrame() const { return _inEndOfFrame; }

private:
    struct Entry;
    RoutineId StartHandle(Component* owner, Routine::Handle h);
    bool Ready(Entry& e) const;
    void Resume(Entry& e);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> _entries;
    RoutineId _nextId = 1;
    unsigned long long _frame = 0;
    double _scaledTime = 0;
    double _realTime = 0;
    bool _inEndOfFrame = false;
    int _running = 0;
};

}  // namespace engine
