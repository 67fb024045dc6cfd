/*
 * Covers calendar dates, their ISO text, the replaceable clocks and UTF-16 string helpers. Dates
 * are built from parts and compared by value, and the clock test relies on that same equality.
 */
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"

using namespace engine;

TEST(DateTime, PartsRoundTripAndWeekdays) {
    struct Row {
        int y, mo, d, h, mi, s;
        DayOfWeek weekday;
        int64_t dayNumber;
    };
    // Day numbers count from 1970-01-01. The last row is one hour before that day, and its number
    // is -1, so times before the epoch round down, not towards zero.
    const Row rows[] = {
        {1970, 1, 1, 0, 0, 0, DayOfWeek::Thursday, 0},
        {2000, 2, 29, 12, 30, 15, DayOfWeek::Tuesday, 11016},
        {2026, 12, 26, 23, 59, 59, DayOfWeek::Saturday, 20813},
        {1969, 12, 31, 23, 0, 0, DayOfWeek::Wednesday, -1},
    };
    for (const auto& r : rows) {
        DateTime t = DateTime::FromParts(r.y, r.mo, r.d, r.h, r.mi, r.s);
        EXPECT_EQ(t.Year(), r.y);
        EXPECT_EQ(t.Month(), r.mo);
        EXPECT_EQ(t.Day(), r.d);
        EXPECT_EQ(t.Hour(), r.h);
        EXPECT_EQ(t.Minute(), r.mi);
        EXPECT_EQ(t.Second(), r.s);
        EXPECT_EQ(t.GetDayOfWeek(), r.weekday);
        EXPECT_EQ(t.DayNumber(), r.dayNumber);
        auto parsed = DateTime::Parse(t.ToIsoString());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, t);
    }
}

TEST(DateTime, ParsesFractionsAndRejectsNonsense) {
    auto t = DateTime::Parse("2024-03-01T08:15:30.1234567");
    ASSERT_TRUE(t);
    // A tick is a ten-millionth of a second, so seven fraction digits map one to one onto ticks.
    EXPECT_EQ(t->Ticks() % TimeSpan::kTicksPerSecond, 1234567);
    EXPECT_EQ(t->ToIsoString(), "2024-03-01T08:15:30.1234567");
    EXPECT_TRUE(DateTime::Parse("2024-03-01 08:15:30"));
    // 2023 is not a leap year, so February 29 is refused rather than moved to March 1.
    for (const char* bad : {"", "yesterday", "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01T25:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, AddMonthsClampsTheDay) {
    DateTime jan31 = DateTime::FromParts(2024, 1, 31, 10);
    // February 2024 has no 31st, so the day drops to the 29th while the hour stays 10.
    EXPECT_EQ(jan31.AddMonths(1), DateTime::FromParts(2024, 2, 29, 10));
    EXPECT_EQ(jan31.AddYears(1), DateTime::FromParts(2025, 1, 31, 10));
    EXPECT_EQ(jan31.AddDays(1).Date(), DateTime::FromParts(2024, 2, 1));
}

TEST(Clock, ManualClocksAreInjectedForAScope) {
    ManualDeviceClock device(DateTime::FromParts(2026, 5, 1, 23, 59, 30));
    ManualRealClock real;
    {
        // The scope is given pointers to the manual clocks, so they are declared outside it and
        // outlive it. 23:59:30 plus 45 s crosses midnight to 00:00:15.
        ScopedClocks scope(&device, &real);
        device.Advance(45);
        real.Advance(2.5);
        EXPECT_EQ(Clock::Now(), DateTime::FromParts(2026, 5, 2, 0, 0, 15));
        EXPECT_DOUBLE_EQ(Clock::RealSeconds(), 2.5);
    }
    EXPECT_NE(Clock::Now(), DateTime::FromParts(2026, 5, 2, 0, 0, 15));
}

TEST(Utf16, CountsAndReversesCodeUnits) {
    EXPECT_EQ(utf16::Length("LAMB"), 4u);
    EXPECT_EQ(utf16::Length("árbol"), 5u);  // one unit for á, though two UTF-8 bytes
    EXPECT_EQ(utf16::Reverse("árbol"), "lobrá");
    EXPECT_EQ(utf16::At("жизнь", 1), "и");
    // An index past the end gives an empty string, not an error.
    EXPECT_EQ(utf16::At("abc", 9), "");
    EXPECT_EQ(utf16::Substring("shepherd", 4, 2), "he");
    EXPECT_EQ(utf16::ToUtf8(utf16::FromUtf8("\xff" "ok")), "\xEF\xBF\xBD" "ok");  // invalid byte -> U+FFFD
}
