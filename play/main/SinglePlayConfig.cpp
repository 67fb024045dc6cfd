#include "play/main/SinglePlayConfig.h"

#include <fmt/format.h>

#include <cstdint>
#include <unordered_set>

#include "engine/base/Utf16.h"

namespace game {

void SinglePlayConfig::CopyConfig(const SinglePlayConfig& config) {
    id = config.id;
    row = config.row;
    col = config.col;
    difficult = config.difficult;
    letters = config.letters;
    title = config.title;
    answers = config.answers;
    extras = config.extras;
    bonus = config.bonus;
}

bool SinglePlayConfig::IsValid(std::string* why) const {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (col <= 0 || col >= MaxCol) return fail(fmt::format("col {} is not in 1..{}", col, MaxCol - 1));
    if (row <= 0) return fail(fmt::format("row {} is not positive", row));
    const int64_t cells = int64_t(row) * int64_t(col);
    const size_t units = engine::utf16::Length(letters);
    if (int64_t(units) != cells) {
        return fail(fmt::format("letters hold {} characters, the board {} x {} needs {}", units, row, col, cells));
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(answers.size());
    for (const auto& answer : answers) {
        if (!seen.insert(answer).second) return fail(fmt::format("answer {} repeats", answer));
    }
    return true;
}

void to_json(engine::Json& json, const SinglePlayConfig& config) {
    json = engine::Json{{"id", config.id},           {"row", config.row},
                        {"col", config.col},         {"difficult", config.difficult},
                        {"letters", config.letters}, {"title", config.title},
                        {"answers", config.answers}, {"extras", config.extras},
                        {"bonus", config.bonus}};
}

namespace {

struct JsonReader {
    const engine::Json& json;
    template <class T>
    void operator()(const char* name, T& value) const {
        auto it = json.find(name);
        if (it != json.end() && !it->is_null()) it->get_to(value);
    }
};

}  // namespace

void from_json(const engine::Json& json, SinglePlayConfig& config) {
    JsonReader reader{json};
    SinglePlayConfig::Fields(config, reader);
}

}  // namespace game
