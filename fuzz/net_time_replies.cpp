// What a time server sends: an HTTPS "Date" header and an SNTP datagram. Any bytes parse or are refused;
// a believed SNTP reply is a server's answer to this very request, and every time is a real date.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/NetTimeMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::DateTime earliest = engine::DateTime::FromParts(1, 1, 1);
    const engine::DateTime latest = engine::DateTime::FromParts(9999, 12, 31, 23, 59, 59);

    if (auto date = game::NetTimeMgr::ParseHttpDate(bytes)) {
        if (size != 29 || *date < earliest || *date > latest) __builtin_trap();
    }

    // The first 8 bytes are the request's nonce, the rest the reply.
    if (size < 8) return 0;
    uint64_t nonce = 0;
    for (int i = 0; i < 8; ++i) nonce = (nonce << 8) | data[i];
    const std::string request = game::NetTimeMgr::SntpRequest(nonce);
    std::string_view reply = bytes.substr(8);
    if (auto time = game::NetTimeMgr::ParseSntpReply(reply, request)) {
        const auto first = static_cast<unsigned char>(reply[0]);
        const auto stratum = static_cast<unsigned char>(reply[1]);
        if ((first & 7) != 4 || (first >> 6) == 3 || stratum < 1 || stratum > 15) __builtin_trap();
        if (reply.substr(24, 8) != std::string_view(request).substr(40, 8)) __builtin_trap();
        const engine::DateTime epoch = engine::DateTime::FromParts(1900, 1, 1);
        if (*time < epoch || *time > epoch.AddSeconds(4294967296.0)) __builtin_trap();
    }
    return 0;
}
