#include "play/main/SinglePlayConfig.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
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

namespace {

// The UTF-16 length of the letters; a plain ASCII board, the common case, seen eight bytes at a time.
size_t AsciiLength(std::string_view text) {
    uint64_t any = 0;
    size_t i = 0;
    for (; text.size() - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080ull) == 0 ? text.size() : engine::utf16::Length(text);
}

// The one rule behind IsValid and IsValidShape, for answers held as strings or as views. Sets `why` (when
// given) to the first fault.
template <class Answers>
bool CheckShape(int row, int col, std::string_view letters, const Answers& answers, std::string* why) {
    auto fail = [why](const char* text, const auto&... args) {
        if (why) *why = fmt::format(fmt::runtime(text), args...);
        return false;
    };
    const int maxCol = SinglePlayConfig::MaxCol;
    if (col <= 0 || col >= maxCol) return fail("col {} is not in 1..{}", col, maxCol - 1);
    if (row <= 0) return fail("row {} is not positive", row);
    const int64_t cells = int64_t(row) * int64_t(col);
    const size_t units = AsciiLength(letters);
    if (int64_t(units) != cells) {
        return fail("letters hold {} characters, the board {} x {} needs {}", units, row, col, cells);
    }
    // A level has a handful of answers: comparing each with the ones before costs less than a hash set
    // and allocates nothing. Long lists (never made by the generator) take the set.
    constexpr size_t kPairwise = 32;
    if (answers.size() <= kPairwise) {
        for (size_t i = 1; i < answers.size(); ++i) {
            const std::string_view a = answers[i];
            for (size_t j = 0; j < i; ++j) {
                const std::string_view b = answers[j];
                // Size and first letter tell almost every pair apart without a call to compare them.
                if (a.size() == b.size() && (a.empty() || a[0] == b[0]) && a == b) return fail("answer {} repeats", a);
            }
        }
        return true;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(answers.size());
    for (const auto& answer : answers) {
        if (!seen.insert(answer).second) return fail("answer {} repeats", std::string_view(answer));
    }
    return true;
}

}  // namespace

bool SinglePlayConfig::IsValid(std::string* why) const {
    return CheckShape(row, col, letters, answers, why);
}

bool SinglePlayConfig::IsValidShape(int row, int col, std::string_view letters,
                                    std::span<const std::string_view> answers) {
    return CheckShape(row, col, letters, answers, nullptr);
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
