/*
 * Turns a Crumbs or Initials file record into the common journey config and checks that a config
 * can be played. FromRecord copies what both kinds share, then each factory adds its own fields.
 * Neither factory checks anything, so a bad record comes through unchanged until IsValid is asked.
 */
#include "journey/SingleJourneyConfig.h"

#include <fmt/format.h>

#include <cstdint>
#include <unordered_set>

#include "engine/base/Utf16.h"
#include "journey/SingleCrumbsPlayConfig.h"
#include "journey/SingleInitialsPlayConfig.h"

namespace game {

namespace {

// The board and its words, which both kinds of record hold alike.
template <class Record>
SingleJourneyConfig FromRecord(JourneyType type, const Record& record) {
    SingleJourneyConfig c;
    c.journeyType = type;
    c.index = record.index;
    c.id = record.id;
    c.row = record.row;
    c.col = record.col;
    c.letters = record.letters;
    c.title = record.title;
    c.answers = record.answers;
    c.extras = record.extras;
    return c;
}

}  // namespace

SingleJourneyConfig SingleJourneyConfig::FromCrumbs(const SingleCrumbsPlayConfig& record) {
    SingleJourneyConfig c = FromRecord(JourneyType::Crumbs, record);
    c.crumbs = record.crumbs;
    // Seven answers give a count of 7; no answers give 0, which IsValid refuses.
    c.count = static_cast<int>(record.answers.size());
    c.condition = InitialsCondition::None;
    return c;
}

SingleJourneyConfig SingleJourneyConfig::FromInitials(const SingleInitialsPlayConfig& record) {
    SingleJourneyConfig c = FromRecord(JourneyType::Initials, record);
    c.count = record.count;
    c.target = record.target;
    // A number outside the enum is carried through, as IsValid does not look at condition.
    c.condition = static_cast<InitialsCondition>(record.condition);
    return c;
}

bool SingleJourneyConfig::IsValid(std::string* why) const {
    // The reason is written only when the caller passed somewhere to put it.
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (journeyType != JourneyType::Crumbs && journeyType != JourneyType::Initials)
        return fail(fmt::format("kind {} is not a level kind", static_cast<int>(journeyType)));
    if (col <= 0 || col >= MaxCol) return fail(fmt::format("col {} is not in 1..{}", col, MaxCol - 1));
    if (row <= 0) return fail(fmt::format("row {} is not positive", row));
    // Widened first: row has no upper limit here, and 50,000,000 x 99 does not fit in 32 bits.
    const int64_t cells = int64_t(row) * int64_t(col);
    const size_t units = engine::utf16::Length(letters);
    if (int64_t(units) != cells)
        return fail(fmt::format("letters hold {} characters, the board {} x {} needs {}", units, row, col, cells));
    if (answers.empty()) return fail("no answers");
    // Holds views into answers, which stays unchanged while the set lives.
    std::unordered_set<std::string_view> seen;
    seen.reserve(answers.size());
    for (const auto& answer : answers) {
        const size_t length = engine::utf16::Length(answer);
        if (length < 2 || length >= size_t(MaxWordLength))
            return fail(fmt::format("answer {} has {} letters", answer, length));
        if (!seen.insert(answer).second) return fail(fmt::format("answer {} repeats", answer));
    }
    // The test for less than 1 comes first, so the cast to size_t never meets a negative count.
    if (count < 1 || size_t(count) > answers.size())
        return fail(fmt::format("count {} is not in 1..{}", count, answers.size()));
    return true;
}

}  // namespace game
