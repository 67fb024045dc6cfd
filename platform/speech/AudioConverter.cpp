/*
 * Turns Base64 text into an audio clip in two stages: DecodeBase64 makes the bytes, then
 * Linear16AudioTool reads them as a WAV. EncodeBase64 goes the other way, from bytes to padded
 * text. No state is kept between calls.
 */
#include "platform/speech/AudioConverter.h"

#include "platform/speech/Linear16AudioTool.h"

namespace game {

namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<std::vector<uint8_t>> AudioConverter::DecodeBase64(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // Remainders of 2 and 3 characters yield one and two more bytes; a lone character holds 6
    // bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Value(c);
        if (v < 0) return std::nullopt;
        // For "TW" the values 19 and 22 make 12 bits: the top 8 give the byte 77 and 4 wait for
        // the next character.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::string AudioConverter::EncodeBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    if (i < bytes.size()) {
        uint32_t v = bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        // A single leftover byte ends in two padding signs, two leftover bytes in one: 77 alone
        // becomes "TQ==".
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::shared_ptr<engine::AudioClip> AudioConverter::ConvertBase64StringToAudioClip(std::string_view text) {
    auto bytes = DecodeBase64(text);
    if (!bytes) return nullptr;
    return Linear16AudioTool::ToAudioClip(*bytes);
}

}  // namespace game
