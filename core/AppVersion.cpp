/*
 * Turns dotted version text into four numbers and back. Parts absent from the text stay at -1,
 * which tells the formatter where to stop and makes 1.2 sort before 1.2.0.
 */
#include "core/AppVersion.h"

#include <fmt/format.h>

#include <charconv>

#include "core/GameSettings.h"

namespace game {

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    std::array<int, 4> parts{0, 0, -1, -1};
    size_t count = 0;
    size_t pos = 0;
    while (true) {
        size_t dot = text.find('.', pos);
        std::string_view part = text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        // Tested before the store below, so a fifth part can't write past the array. The empty
        // test rejects "", "1." and "1..2".
        if (count == parts.size() || part.empty()) return std::nullopt;
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end test rejects trailing characters such as "1a"; from_chars accepts a minus sign,
        // so negatives need their own test.
        if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return AppVersion{parts[0], parts[1], parts[2], parts[3]};
}

std::string AppVersion::CurrentText() {
    return GameSettings::GetString("AppVersion", "1.0.0");
}

std::string AppVersion::ToString() const {
    if (Build < 0) return fmt::format("{}.{}", Major, Minor);
    if (Revision < 0) return fmt::format("{}.{}.{}", Major, Minor, Build);
    return fmt::format("{}.{}.{}.{}", Major, Minor, Build, Revision);
}

}  // namespace game
