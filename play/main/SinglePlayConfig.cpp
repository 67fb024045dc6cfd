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

void from_json(const engine::Json& json, SinglePlayConfig& config) {
    json.at("id").get_to(config.id);
    json.at("row").get_to(config.row);
    json.at("col").get_to(config.col);
    json.at("difficult").get_to(config.difficult);
    json.at("letters").get_to(config.letters);
    json.at("title").get_to(config.title);
    json.at("answers").get_to(config.answers);
    json.at("extras").get_to(config.extras);
    json.at("bonus").get_to(config.bonus);
}

}  // namespace game
