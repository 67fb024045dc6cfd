#include "platform/support/ScheduleTaskForCurThread.h"

#include <exception>

#include "core/D.h"

namespace game {

void ScheduleTaskForCurThread::DispatchTask(Action action) {
    if (!action) return;
    std::lock_guard lock(_lock);
    WaitMessageQueue.push_back(std::move(action));
}

void ScheduleTaskForCurThread::Update() {
    std::lock_guard lock(_lock);
    while (!WaitMessageQueue.empty()) {
        Action action = std::move(WaitMessageQueue.front());
        WaitMessageQueue.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            // A failing report must not take the main loop down; what is still queued runs next frame.
            D::Error("[AIHelpMgr] A queued support report failed: {0}", e.what());
            return;
        }
    }
}

size_t ScheduleTaskForCurThread::Pending() {
    std::lock_guard lock(_lock);
    return WaitMessageQueue.size();
}

void ScheduleTaskForCurThread::ResetForTests() {
    std::lock_guard lock(_lock);
    WaitMessageQueue.clear();
}

}  // namespace game
