/*
 * Sends one datagram and waits for one reply on a socket opened and closed within the call, so
 * calls share no state. Each failure goes through one helper that fills the optional error text
 * and returns nothing.
 */
#include "engine/net/Udp.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

std::optional<std::string> Udp::Exchange(const std::string& host, uint16_t port, const std::string& request,
                                         int timeoutMs, size_t maxReply, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (host.empty()) return fail("no host");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    std::string service = std::to_string(port);
    if (int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &result); rc != 0 || !result)
        return fail(std::string("cannot resolve ") + host + ": " + gai_strerror(rc));
    addrinfo* first = result;
    int fd = socket(first->ai_family, first->ai_socktype, first->ai_protocol);
    if (fd < 0) {
        freeaddrinfo(result);
        return fail(std::string("socket: ") + std::strerror(errno));
    }
    timeval tv{};
    tv.tv_sec = timeoutMs / 1000;
    // 2500 ms becomes 2 s and 500000 µs. A time-out of 0 means no limit to the system, so the call
    // could then block for good.
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    // On a datagram socket this sends nothing; it fixes the peer, so that recv takes datagrams
    // from that address alone.
    int rc = connect(fd, first->ai_addr, first->ai_addrlen);
    freeaddrinfo(result);
    if (rc != 0) {
        close(fd);
        return fail(std::string("connect: ") + std::strerror(errno));
    }
    if (send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
        close(fd);
        return fail(std::string("send: ") + std::strerror(errno));
    }
    std::vector<char> buffer(maxReply);
    // A longer datagram is cut to the buffer size. An empty one gives n = 0, which is a valid
    // empty reply and not a failure.
    ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
    // Saved before close, which may overwrite errno.
    int err = errno;
    close(fd);
    if (n < 0) return fail(std::string("recv: ") + std::strerror(err));
    return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace engine
