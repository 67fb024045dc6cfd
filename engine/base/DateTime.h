/*
 * Does date arithmetic on one signed 64-bit tick count. DateTime holds a point in time and
 * TimeSpan a distance, both in the same unit, so adding, subtracting and comparing are plain
 * integer operations. Clock fields and the weekday come out by division and remainder, while
 * fractional amounts of seconds, minutes, hours or days pass through TimeSpan's rounding from
 * double to ticks. Both behave as values: the Add methods return a new DateTime and leave the
 * original as it was.
 */
#pragma once
// A calendar date-time without zone, stored as 100-ns ticks from 0001-01-01 00:00:00.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The numbering matters: GetDayOfWeek casts a remainder of 0 to 6 straight to this type.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A span of time in 100-ns ticks.
struct TimeSpan {
    int64_t Ticks = 0;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    static constexpr TimeSpan FromSeconds(double s) { return {Round(s * kTicksPerSecond)}; }
    static constexpr TimeSpan FromMilliseconds(double ms) { return {Round(ms * kTicksPerMillisecond)}; }
    static constexpr TimeSpan FromDays(double d) { return {Round(d * kTicksPerDay)}; }
    // Halves round away from zero: the cast truncates, so 2.5 becomes 3.0 and then 3, and -2.5
    // becomes -3.0 and then -3. A double holds each whole tick only up to 2^53, about 28.5 years;
    // longer spans lose the last ticks.
    static constexpr int64_t Round(double ticks) {
        return static_cast<int64_t>(ticks < 0 ? ticks - 0.5 : ticks + 0.5);
    }
    constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(Ticks) / kTicksPerMillisecond; }
    constexpr double TotalDays() const { return static_cast<double>(Ticks) / kTicksPerDay; }
    // These parts truncate toward zero, and each carries the sign of the span: minus 90 minutes
    // gives Days 0, Hours -1 and Minutes -30.
    constexpr int Days() const { return static_cast<int>(Ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((Ticks / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((Ticks / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((Ticks / kTicksPerSecond) % 60); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return {Ticks + o.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {Ticks - o.Ticks}; }
};

class DateTime {
public:
    constexpr DateTime() = default;
    // Explicit, so that a bare integer in some other unit cannot turn into a date unnoticed.
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}
    // Out-of-range fields are clamped into a valid date rather than rejected.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Seconds since 1970-01-01 00:00:00 (no zone applied).
    static DateTime FromUnixSeconds(double seconds);
    static constexpr DateTime MinValue() { return DateTime(0); }
    // The last tick of 9999-12-31, one short of the year 10000.
    static constexpr DateTime MaxValue() { return DateTime(3'155'378'975'999'999'999LL); }

    // "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds; a trailing "Z" or offset is ignored.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::kTicksPerMillisecond) % 1000); }
    // Day 0, 0001-01-01, is a Monday, hence the +1. For 1970-01-01 the day count is 719162, and
    // 719163 % 7 is 4, Thursday.
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((_ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::kTicksPerDay); }
    TimeSpan TimeOfDay() const { return {_ticks % TimeSpan::kTicksPerDay}; }
    // Whole days since 1970-01-01 (negative before it).
    int64_t DayNumber() const;
    double ToUnixSeconds() const;

    // The sum is not checked against MinValue or MaxValue; callers keep it in range.
    DateTime Add(TimeSpan span) const { return DateTime(_ticks + span.Ticks); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    // Converted to seconds first and rounded to ticks once: AddHours(1.5) adds 5400 s.
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // "YYYY-MM-DDTHH:MM:SS" (seven fractional digits when the ticks have them).
    std::string ToIsoString() const;

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr TimeSpan operator-(DateTime o) const { return {_ticks - o._ticks}; }
    constexpr DateTime operator+(TimeSpan s) const { return DateTime(_ticks + s.Ticks); }
    constexpr DateTime operator-(TimeSpan s) const { return DateTime(_ticks - s.Ticks); }

private:
    int64_t _ticks = 0;
};

}  // namespace engine
