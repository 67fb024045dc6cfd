#pragma once
// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha defaults to opaque) and the basic
// colour names (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
// gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta), case-insensitive.
#include <optional>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
