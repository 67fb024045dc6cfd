#pragma once
// A dotted app version (2 to 4 numbers), compared part by part.
#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AppVersion {
public:
    int Major = 0;
    int Minor = 0;
    // -1 when the text has fewer parts.
    int Build = -1;
    int Revision = -1;

    // Nothing unless the text is 2 to 4 dot-separated non-negative numbers.
    static std::optional<AppVersion> Parse(std::string_view text);
    // The running app's version text (the "AppVersion" build setting).
    static std::string CurrentText();

    std::string ToString() const;
    auto operator<=>(const AppVersion&) const = default;
};

}  // namespace game
