/*
 * Parses JSON text under limits on size and nesting, and writes values back as text. ParseBounded
 * checks the byte count, then the depth from NestingDepth's single scan, and only then calls the
 * parser, so text over either limit never reaches it.
 */
#include "engine/io/Json.h"

namespace engine {

// Counts brackets outside strings: {"a":[1,"]"]} gives 2 and a bare number gives 0. Pairs are not
// matched; a stray closer only lowers the count and is left for the parser to refuse.
int JsonUtil::NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        switch (ch) {
            case '"': inString = true; break;
            case '{':
            case '[':
                if (++depth > deepest) deepest = depth;
                break;
            case '}':
            case ']': --depth; break;
            default: break;
        }
    }
    return deepest;
}

std::optional<Json> JsonUtil::ParseBounded(std::string_view text, const JsonLimits& limits, std::string* error) {
    if (text.size() > limits.maxBytes) {
        if (error) *error = "input of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                            std::to_string(limits.maxBytes);
        return std::nullopt;
    }
    int depth = NestingDepth(text);
    if (depth > limits.maxDepth) {
        if (error) *error = "nesting depth " + std::to_string(depth) + " exceeds the limit of " +
                            std::to_string(limits.maxDepth);
        return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // A discarded value marks a parse failure. The text null is valid and comes back as a null
    // Json, not as nothing.
    if (value.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::string JsonUtil::Dump(const Json& value, int indent) {
    // With `replace`, invalid UTF-8 in a string is written as U+FFFD; the library's default
    // handler would throw.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
