#pragma once
// UTF-8 <-> UTF-16 helpers. Game rules that count or index characters work on UTF-16 code units,
// so every such place converts here instead of indexing UTF-8 bytes.
#include <string>
#include <string_view>

namespace engine::utf16 {

// Invalid UTF-8 sequences become U+FFFD rather than failing.
std::u16string FromUtf8(std::string_view text);
// The same into `out`, reusing its room (per-frame paths convert without touching the heap).
void FromUtf8(std::string_view text, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

namespace detail {
size_t LengthOfNonAscii(std::string_view text);
}
// Number of UTF-16 code units of a UTF-8 text. Inline for the common case: plain ASCII is its byte count.
inline size_t Length(std::string_view text) {
    unsigned char any = 0;
    for (char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80 ? text.size() : detail::LengthOfNonAscii(text);
}
// The code units in reverse order ("ABC" -> "CBA").
std::string Reverse(std::string_view text);
// Code unit `index` as a one-unit UTF-8 string (empty when out of range).
std::string At(std::string_view text, size_t index);
// Code units [start, start + count), clamped to the text.
std::string Substring(std::string_view text, size_t start, size_t count = std::u16string::npos);

}  // namespace engine::utf16
