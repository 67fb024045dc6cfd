#pragma once
// Work posted from other threads, run on the main thread at the start of the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while running waits for the next drain.
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
