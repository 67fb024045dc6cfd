// What a time server sends: an HTTPS "Date" header and an SNTP datagram. Any bytes parse or are refused;
// a believed SNTP reply is a server's answer to this very request, and every time is a real date.
//
// Random bytes almost never look like a date or echo the request's nonce, so part of each input is laid
// over a well-formed date and reply: the parsers' branches past their first checks are reached too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/NetTimeMgr.h"

namespace {

const engine::DateTime kEarliest = engine::DateTime::FromParts(1, 1, 1);
const engine::DateTime kLatest = engine::DateTime::FromParts(9999, 12, 31, 23, 59, 59);

void CheckHttpDate(std::string_view text) {
    if (auto date = game::NetTimeMgr::ParseHttpDate(text)) {
        if (text.size() != 29 || *date < kEarliest || *date > kLatest) __builtin_trap();
    }
}

void CheckSntp(std::string_view reply, const std::string& request) {
    if (auto time = game::NetTimeMgr::ParseSntpReply(reply, request)) {
        const auto first = static_cast<unsigned char>(reply[0]);
        const auto stratum = static_cast<unsigned char>(reply[1]);
        if ((first & 7) != 4 || (first >> 6) == 3 || stratum < 1 || stratum > 15) __builtin_trap();
        if (reply.substr(24, 8) != std::string_view(request).substr(40, 8)) __builtin_trap();
        const engine::DateTime epoch = engine::DateTime::FromParts(1900, 1, 1);
        if (*time < epoch || *time > epoch.AddSeconds(4294967296.0)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckHttpDate(bytes);

    // A good date with the input's bytes laid over it: a byte with its top bit set replaces that character.
    std::string date = "Sun, 06 Nov 1994 08:49:37 GMT";
    for (size_t i = 0; i < date.size() && i < size; ++i)
        if (data[i] & 0x80) date[i] = static_cast<char>(data[i] & 0x7F);
    CheckHttpDate(date);

    // The first 8 bytes are the request's nonce, the next one says what of a good reply to keep, the rest
    // is the reply.
    if (size < 9) return 0;
    uint64_t nonce = 0;
    for (int i = 0; i < 8; ++i) nonce = (nonce << 8) | data[i];
    const std::string request = game::NetTimeMgr::SntpRequest(nonce);
    const uint8_t keep = data[8];
    std::string reply(bytes.substr(9));
    CheckSntp(reply, request);
    if (reply.size() >= 48) {
        if (keep & 1) std::memcpy(reply.data() + 24, request.data() + 40, 8);  // echoes this request
        if (keep & 2) reply[0] = static_cast<char>((reply[0] & ~7) | 4);       // server mode
        if (keep & 4) reply[1] = static_cast<char>(1 + (static_cast<unsigned char>(reply[1]) % 15));  // a stratum
        CheckSntp(reply, request);
    }
    return 0;
}
