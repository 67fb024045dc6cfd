#pragma once
// A cpp-httplib server on 127.0.0.1 for tests: a free port, a bounded number of requests, short socket
// time-outs, and a stop that releases handlers still waiting.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

namespace test {

class LoopbackHttp {
public:
    explicit LoopbackHttp(int maxRequests = 64) : _maxRequests(maxRequests) {
        server.set_read_timeout(2, 0);
        server.set_write_timeout(2, 0);
        // One request per connection: a stop never waits on an idle keep-alive socket.
        server.set_keep_alive_max_count(1);
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            _paths.push_back(req.path);
            if (static_cast<int>(_paths.size()) > _maxRequests) {
                res.status = 503;
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackHttp() { Stop(); }

    // Starts listening; routes must be set before.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the accept loop runs would be lost, and the join would wait for ever.
        for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _cv.notify_all();
        if (_thread.joinable()) {
            server.stop();
            _thread.join();
        }
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::vector<std::string> Paths() const {
        std::lock_guard lock(_mutex);
        return _paths;
    }
    size_t Count(const std::string& path) const {
        size_t n = 0;
        for (const auto& p : Paths()) n += p == path;
        return n;
    }
    // Blocks a handler until Stop or `limit`, whichever is first (stalled transfers).
    void Hold(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(_mutex);
        _cv.wait_for(lock, limit, [this] { return _stopping; });
    }

    httplib::Server server;
    int port = 0;

private:
    int _maxRequests;
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    std::vector<std::string> _paths;
    bool _stopping = false;
    std::thread _thread;
};

// Polls until `done` or about `ms` of wall time (loopback answers in microseconds; this only bounds).
inline bool PollUntil(const std::function<bool()>& done, int ms = 3000) {
    for (int i = 0; i < ms; ++i) {
        engine::Http::Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace test
