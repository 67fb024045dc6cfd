/*
 * Turns a colour text into float channels, or nothing when the text is not understood. A leading
 * '#' commits to the hex route, which never falls back to names; other text is lowercased and
 * looked up in a fixed table. Spaces are not trimmed on either route.
 */
#include "engine/base/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

// Returns -1 for a character that is no hex digit, which lets the caller reject the text before
// doing arithmetic with it.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] == '#') {
        std::string_view digits = text.substr(1);
        const size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
        int v[8] = {};
        for (size_t i = 0; i < n; ++i) {
            v[i] = Hex(digits[i]);
            if (v[i] < 0) return std::nullopt;
        }
        // Alpha starts opaque, so the three- and six-digit forms, which fill only the first three
        // channels, keep it at 1.
        float ch[4] = {0, 0, 0, 1};
        if (n <= 4) {
            // Short form: each digit stands for itself twice (#F80 is #FF8800).
            for (size_t i = 0; i < n; ++i) ch[i] = float(v[i] * 17) / 255.0f;
        } else {
            // Two digits make one channel: "88" is 8 * 16 + 8 = 136, and 136 / 255 is about 0.533.
            for (size_t i = 0; i < n / 2; ++i) ch[i] = float(v[2 * i] * 16 + v[2 * i + 1]) / 255.0f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    // Keys must be lowercase, as the text is lowered before the search. Keep the array size equal
    // to the number of entries.
    static const std::array<std::pair<std::string_view, Color>, 23> names = {{
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}},
        {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
        {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
        {"maroon", {128 / 255.0f, 0, 0, 1}},
        {"green", {0, 128 / 255.0f, 0, 1}},
        {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
        {"navy", {0, 0, 128 / 255.0f, 1}},
        {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    }};
    std::string lower(text);
    // The cast is needed because std::tolower is undefined for negative values other than EOF,
    // which a signed char can hold.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, color] : names)
        if (name == lower) return color;
    return std::nullopt;
}

}  // namespace engine
