/*
 * Hands work from any thread to the one that calls Drain, in posting order.
 */
#include "engine/loop/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Taking the batch out lets work run without the lock, so it can call Post without
        // deadlocking.
        batch.swap(_queue);
    }
    for (auto& work : batch)
        if (work) work();
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace engine
