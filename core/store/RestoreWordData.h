#pragma once
// One found or hinted word as the save keeps it, with the colour set it was drawn in.
#include <string>

#include "engine/io/Json.h"

namespace game {

class RestoreWordData {
public:
    std::string Word;
    int ColorIndex = 0;

    void OnRecycle() {}
};

// Stored under the member names. from_json throws on missing members or wrong types.
inline void to_json(engine::Json& json, const RestoreWordData& data) {
    json = engine::Json{{"Word", data.Word}, {"ColorIndex", data.ColorIndex}};
}
inline void from_json(const engine::Json& json, RestoreWordData& data) {
    json.at("Word").get_to(data.Word);
    json.at("ColorIndex").get_to(data.ColorIndex);
}

}  // namespace game
