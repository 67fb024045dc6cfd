#pragma once
// Moves work from any thread onto the main thread: the support SDK's reports queue actions here and the
// main loop runs them each frame.
#include <deque>
#include <functional>
#include <mutex>

namespace game {

class ScheduleTaskForCurThread {
public:
    using Action = std::function<void()>;
    // Any thread.
    static void DispatchTask(Action action);
    // Main thread: runs the queued actions in arrival order, holding the queue's lock meanwhile (an action
    // may queue another, which runs in the same drain). An action that throws is logged; the rest wait
    // for the next frame.
    static void Update();
    static size_t Pending();
    static void ResetForTests();

private:
    // Recursive, so that an action can queue work while the drain holds the lock.
    static inline std::recursive_mutex _lock;
    static inline std::deque<Action> WaitMessageQueue;
};

}  // namespace game
