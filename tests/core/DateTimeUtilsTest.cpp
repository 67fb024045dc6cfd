/*
 * Pins the calendar arithmetic behind timed activities: whole days since 1970, the text for a
 * remaining time, short month names, and the begin and end of a window given as weekday numbers.
 * Fixed dates go into DateTimeExtension and DateTimeUtils and exact results are compared, so
 * nothing depends on the clock. The texts come through LocaleMgr, whose language and table loader
 * are static, as is the streaming assets path; the tests that change them put them back at their
 * end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/D.h"
#include "core/DateTimeExtension.h"
#include "core/DateTimeUtils.h"
#include "core/LocaleMgr.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"

using engine::DateTime;
using engine::TimeSpan;
using game::DateTimeExtension;
using game::DateTimeUtils;

namespace {

// Adds the parts up in ticks, so a negative part gives a negative span: Span(0, -1, 0) is one hour
// below zero.
TimeSpan Span(int days, int hours, int minutes, int seconds = 0) {
    return {days * TimeSpan::kTicksPerDay + hours * TimeSpan::kTicksPerHour + minutes * TimeSpan::kTicksPerMinute +
            seconds * TimeSpan::kTicksPerSecond};
}

TEST(DateTimeExtension, DayNumbersTruncateTowardZero) {
    EXPECT_EQ(DateTimeExtension::ZeroTime, DateTime::FromParts(1970, 1, 1));
    struct Case {
        DateTime time;
        int days;
    };
    // Noon on 30 December 1969 lies 1.5 days before the epoch and gives -1, where rounding down
    // would give -2. Noon on the 31st lies half a day before it and gives 0.
    for (Case c : {Case{DateTime::FromParts(1970, 1, 2, 12), 1}, Case{DateTime::FromParts(1969, 12, 31, 12), 0},
                   Case{DateTime::FromParts(1969, 12, 30, 12), -1}, Case{DateTime::FromParts(2026, 12, 26), 20813}}) {
        EXPECT_EQ(DateTimeExtension::TotalOfDays(c.time), c.days) << c.time.ToIsoString();
    }
    EXPECT_EQ(DateTimeExtension::ToDateTime(20813), DateTime::FromParts(2026, 12, 26));
    EXPECT_TRUE(
        DateTimeExtension::IsSameDay(DateTime::FromParts(2026, 3, 5, 0, 0), DateTime::FromParts(2026, 3, 5, 23, 59)));
    // The same day and month a year apart: the year has to count too.
    EXPECT_FALSE(DateTimeExtension::IsSameDay(DateTime::FromParts(2026, 3, 5), DateTime::FromParts(2025, 3, 5)));
}

TEST(DateTimeExtension, ActivityTimeRoundsSmallerUnitsUp) {
    game::LocaleMgr::Reset();
    // Answers every code with one small table, so the expected texts do not hang on the shipped
    // wording.
    game::LocaleMgr::SetTableLoader([](const std::string&) -> std::optional<std::string> {
        return R"({"Common_Text_DaysAndHours": "{0}d {1}h", "Common_Text_HourAndMinutes": "{0}h {1}m",
                   "Common_Text_Minutes": "{0}m"})";
    });
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The smaller unit is its whole part plus one: 59 seconds hold 0 whole minutes and show 1m,
    // exactly one minute shows 2m. Nothing is carried upwards, so 59:59 reads 60m and 23 hours 59
    // minutes read 23h 60m. From one day on, days and hours are shown, and a span below zero reads
    // 1m.
    const Case cases[] = {
        {Span(0, 0, 0), "1m"},       {Span(0, 0, 0, 59), "1m"}, {Span(0, 0, 1), "2m"},
        {Span(0, 0, 59, 59), "60m"}, {Span(0, 1, 0), "1h 1m"},  {Span(0, 23, 59), "23h 60m"},
        {Span(1, 0, 0), "1d 1h"},    {Span(2, 3, 0), "2d 4h"},  {Span(0, -1, 0), "1m"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeExtension::ToActivityTime(c.span), c.text) << c.span.Ticks;
    game::LocaleMgr::Reset();
}

// The garden's opening date as each shipped language writes it: English puts the month first, the others
// the day.
TEST(DateTimeExtension, MonthShortInEveryShippedLanguage) {
    game::LocaleMgr::Reset();
    // Kept so that the path can be put back at the end, as later tests in the same process share
    // it.
    const std::string previous = engine::Paths::StreamingAssetsPath();
    engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
    struct Case {
        const char* lang;
        const char* april10;
        const char* december31;
    };
    for (const Case& c :
         {Case{"en-US", "Apr 10", "Dec 31"}, Case{"es", "10 abr", "31 dic"}, Case{"id", "10 Apr", "31 Des"},
          Case{"pt", "10 abr", "31 dez"}, Case{"ru", "10 апр", "31 дек"}}) {
        // No Reset between the cases: changing the code alone has to bring in the other table.
        game::LocaleMgr::SetLanguageCode(c.lang);
        EXPECT_EQ(game::LocaleMgr::GetMonthShort(DateTime::FromParts(2026, 4, 10), " "), c.april10) << c.lang;
        EXPECT_EQ(game::LocaleMgr::GetMonthShort(DateTime::FromParts(2026, 12, 31, 23, 59), " "), c.december31)
            << c.lang;
    }
    engine::Paths::SetStreamingAssetsPath(previous);
    game::LocaleMgr::Reset();
}

TEST(DateTimeExtension, ActivityTimeWithTheShippedEnglishTable) {
    game::LocaleMgr::Reset();
    const std::string previous = engine::Paths::StreamingAssetsPath();
    engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
    game::LocaleMgr::SetLanguageCode("en-US");
    EXPECT_EQ(DateTimeExtension::ToActivityTime(Span(2, 3, 0)), "2d 4h");
    EXPECT_EQ(game::LocaleMgr::GetMonthShort(DateTime::FromParts(2026, 3, 5), " "), "Mar 5");
    engine::Paths::SetStreamingAssetsPath(previous);
    game::LocaleMgr::Reset();
}

// Windows of Friday, Saturday, Sunday (5, 6, 0) and of a single Monday.
TEST(DateTimeUtils, WeekWindowOnListedAndUnlistedDays) {
    // The list's order is the window's order, first number the opening day and last number the
    // closing one. That lets a window run from Saturday (6) on into Sunday (0).
    const std::vector<int> weekend{5, 6, 0};
    const std::vector<int> monday{1};
    // 2026-12-26 is a Saturday.
    ASSERT_EQ(DateTime::FromParts(2026, 12, 26).GetDayOfWeek(), engine::DayOfWeek::Saturday);
    struct Case {
        const char* name;
        const std::vector<int>* weeks;
        DateTime now, begin, end;
    };
    // The end is exclusive, the midnight after the last listed day, so Friday 25 to Sunday 27
    // December ends on the 28th. On an unlisted day the begin is the next opening day but the end
    // is today's midnight: Wednesday the 23rd gets begin 25 and end 23, an end before its begin.
    const Case cases[] = {
        {"Saturday inside", &weekend, DateTime::FromParts(2026, 12, 26, 10), DateTime::FromParts(2026, 12, 25),
         DateTime::FromParts(2026, 12, 28)},
        {"Friday first day", &weekend, DateTime::FromParts(2026, 12, 25, 0), DateTime::FromParts(2026, 12, 25),
         DateTime::FromParts(2026, 12, 28)},
        {"Sunday last day", &weekend, DateTime::FromParts(2026, 12, 27, 23, 59), DateTime::FromParts(2026, 12, 25),
         DateTime::FromParts(2026, 12, 28)},
        {"Wednesday outside", &weekend, DateTime::FromParts(2026, 12, 23, 15), DateTime::FromParts(2026, 12, 25),
         DateTime::FromParts(2026, 12, 23)},
        {"single day, on it", &monday, DateTime::FromParts(2026, 12, 28, 8), DateTime::FromParts(2026, 12, 28),
         DateTime::FromParts(2026, 12, 29)},
        {"single day, after it", &monday, DateTime::FromParts(2026, 12, 29, 8), DateTime::FromParts(2027, 1, 4),
         DateTime::FromParts(2026, 12, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateTimeUtils::GetWeekBeginTime(*c.weeks, c.now), c.begin);
        EXPECT_EQ(DateTimeUtils::GetWeekEndTime(*c.weeks, c.now), c.end);
    }
}

TEST(DateTimeUtils, BadWeekListsAreLoggedNotLooped) {
    engine::LogCapture log;
    // D::Error writes nothing while this switch is off, and the messages are part of what is
    // checked.
    game::D::IsDebug = true;
    const DateTime now = DateTime::FromParts(2026, 12, 26, 10);
    EXPECT_EQ(DateTimeUtils::GetWeekEndTime(std::vector<int>{}, now), now.Date());
    EXPECT_TRUE(log.Contains("[DateTimeUtils] GetWeekEndTime weeks error"));
    EXPECT_EQ(DateTimeUtils::GetWeekBeginTime(std::vector<int>{}, now), now.Date());
    // Today is a Saturday and 6 is listed, yet 9 is no weekday, so a search for the opening day
    // has to give up and fall back to today's midnight.
    EXPECT_EQ(DateTimeUtils::GetWeekBeginTime(std::vector<int>{9, 6}, now), now.Date());  // first day never met
    EXPECT_TRUE(log.Contains("[DateTimeUtils] GetWeekBeginTime weeks error"));
}

}  // namespace
