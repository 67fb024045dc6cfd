/*
 * Passes the save's size and depth limits to the engine's JSON parser.
 */
#include "core/store/StoreSerializer.h"

namespace game {

std::optional<engine::Json> StoreSerializer::ParseBounded(std::string_view json, std::string* error) {
    return engine::JsonUtil::ParseBounded(json, {MaxTextBytes, MaxDepth}, error);
}

}  // namespace game
