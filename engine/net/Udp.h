#pragma once
// A small UDP layer over POSIX sockets: one request datagram, one reply, with a receive time-out.
// Blocking: run it off the main thread.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Udp {
public:
    // Resolves `host` (first address), sends `request` to host:port and waits up to `timeoutMs` for one
    // reply of at most `maxReply` bytes. Nothing, with `error` set, on any failure.
    static std::optional<std::string> Exchange(const std::string& host, uint16_t port, const std::string& request,
                                               int timeoutMs, size_t maxReply = 512, std::string* error = nullptr);
};

}  // namespace engine
