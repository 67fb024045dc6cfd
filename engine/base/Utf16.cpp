#include "engine/base/Utf16.h"

#include <utf8cpp/utf8.h>

#include <algorithm>

namespace engine::utf16 {

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    FromUtf8(text, out);
    return out;
}

void FromUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    if (utf8::is_valid(text.begin(), text.end())) {
        out.reserve(text.size());
        utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(out));
        return;
    }
    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    out.reserve(valid.size());
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        utf8::unchecked::append(cp, std::back_inserter(out));
    }
    return out;
}

namespace {
// Bytes of the UTF-8 sequence that `lead` starts (valid text only).
size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
bool IsValid(std::string_view text) {
    return utf8::find_invalid(text.begin(), text.end()) == text.end();
}
bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (unsigned char c : text) any |= c;
    return any < 0x80;
}
}  // namespace

size_t detail::LengthOfNonAscii(std::string_view text) {
    // Valid text is counted in place (a four-byte sequence is a surrogate pair); only broken text, whose
    // replacement characters depend on how it breaks, is converted.
    if (!IsValid(text)) return FromUtf8(text).size();
    size_t units = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    return units;
}

std::string Reverse(std::string_view text) {
    if (IsAscii(text)) return std::string(text.rbegin(), text.rend());
    // Without surrogate pairs, reversing the code units is reversing the characters: done byte-wise into
    // a text of the same size, which a short word keeps without allocating.
    bool plain = IsValid(text);
    for (size_t i = 0; plain && i < text.size(); ++i) plain = static_cast<unsigned char>(text[i]) < 0xF0;
    if (plain) {
        std::string out(text.size(), '\0');
        size_t end = text.size();
        for (size_t i = 0; i < text.size();) {
            const size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
            end -= n;
            text.copy(out.data() + end, n, i);
            i += n;
        }
        return out;
    }
    std::u16string units = FromUtf8(text);
    std::reverse(units.begin(), units.end());
    return ToUtf8(units);
}

std::string At(std::string_view text, size_t index) {
    std::u16string units = FromUtf8(text);
    if (index >= units.size()) return {};
    return ToUtf8(std::u16string_view(units).substr(index, 1));
}

std::string Substring(std::string_view text, size_t start, size_t count) {
    std::u16string units = FromUtf8(text);
    if (start >= units.size()) return {};
    return ToUtf8(std::u16string_view(units).substr(start, count));
}

}  // namespace engine::utf16
