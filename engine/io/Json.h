#pragma once
// JSON through nlohmann-json. Anything read from disk or the network goes through ParseBounded, which
// refuses oversized or too deeply nested input before the parser sees it.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

struct JsonLimits {
    size_t maxBytes = 8u << 20;
    int maxDepth = 64;
};

class JsonUtil {
public:
    // Nothing, with `error` set, when the text is too large, too deep or not JSON.
    static std::optional<Json> ParseBounded(std::string_view text, const JsonLimits& limits = {},
                                            std::string* error = nullptr);
    // Deepest nesting of objects and arrays, counted outside strings.
    static int NestingDepth(std::string_view text);
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const Json& value, int indent = -1);
};

}  // namespace engine
