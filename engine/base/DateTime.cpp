/*
 * Converts between a tick count that starts at 0001-01-01 and Gregorian calendar fields.
 * DaysFromYmd and YmdFromDays are inverse to each other and carry the calendar arithmetic, while
 * the time of day is the remainder within a day. FromParts pulls bad fields into range, whereas
 * Parse rejects them and then uses FromParts to build the value.
 */
#include "engine/base/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Entry m holds the days before month m + 1, so table[month - 1] is the offset of a 1-based month
// and the difference between neighbours is a month's length. The thirteenth entry makes that work
// for December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

int64_t DaysFromYmd(int year, int month, int day) {
    const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    // Counts the full years before this one with their leap days. For 1970-01-01, y is 1969:
    // 718685 + 492 - 19 + 4 = 719162 days.
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// Splits a day count since 0001-01-01 into year, month and day.
void YmdFromDays(int64_t days, int* year, int* month, int* day) {
    int64_t n = days;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    // The last day of a 400-year cycle has n = 146096, and 146096 / 36524 is 4. The cap keeps that
    // day in the fourth century instead of starting a fifth.
    int64_t y100 = std::min<int64_t>(n / 36524, 3);
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    // The same cap for a leap year's last day: 1460 / 365 is 4, but the day still belongs to the
    // fourth year.
    int64_t y1 = std::min<int64_t>(n / 365, 3);
    n -= y1 * 365;
    int y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* table = DateTime::IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    // In a leap year n = 59 passes 31 but not 60, so the search stops at month 2 and the day is 59
    // - 31 + 1 = 29.
    int m = 1;
    while (m < 12 && n >= table[m]) ++m;
    *year = y;
    *month = m;
    *day = static_cast<int>(n - table[m - 1] + 1);
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    month = std::clamp(month, 1, 12);
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Relies on the year and month already being clamped: 31 February 2023 becomes 28 February.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    millisecond = std::clamp(millisecond, 0, 999);
    int64_t ticks = DaysFromYmd(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                    minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                    millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime(ticks);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(kUnixEpochTicks + static_cast<int64_t>(seconds * TimeSpan::kTicksPerSecond));
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(_ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
}

int64_t DateTime::DayNumber() const {
    int64_t diff = _ticks - kUnixEpochTicks;
    int64_t days = diff / TimeSpan::kTicksPerDay;
    // Division rounds toward zero, so one hour before 1970 would give day 0; the step down makes
    // it -1. An exact midnight has no remainder and needs no step.
    if (diff % TimeSpan::kTicksPerDay < 0) --days;
    return days;
}

int DateTime::Year() const {
    int y, m, d;
    YmdFromDays(_ticks / TimeSpan::kTicksPerDay, &y, &m, &d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    YmdFromDays(_ticks / TimeSpan::kTicksPerDay, &y, &m, &d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    YmdFromDays(_ticks / TimeSpan::kTicksPerDay, &y, &m, &d);
    return d;
}
int DateTime::DayOfYear() const {
    int y, m, d;
    YmdFromDays(_ticks / TimeSpan::kTicksPerDay, &y, &m, &d);
    const int* table = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    return table[m - 1] + d;
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    YmdFromDays(_ticks / TimeSpan::kTicksPerDay, &y, &m, &d);
    // Months become one running count: November 2023 plus 3 is 24276 + 10 + 3 = 24289, which
    // splits into year 2024 and month 2.
    int total = (y * 12 + (m - 1)) + months;
    int ny = total / 12, nm = total % 12 + 1;
    // A result outside years 1 to 9999 leaves the date unchanged.
    if (ny < 1 || ny > 9999) return *this;
    // A day the target month lacks falls back to its last one, so 31 January plus one month is 28
    // or 29 February.
    int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(DaysFromYmd(ny, nm, nd) * TimeSpan::kTicksPerDay + _ticks % TimeSpan::kTicksPerDay);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // sscanf needs a terminated string, which a string_view does not promise, so at most 64
    // characters are copied.
    std::string buf(text.substr(0, 64));
    int consumed = 0;
    // %n stores how far the scan got but is not counted in the result, so 6 means that all the
    // fields were read.
    if (std::sscanf(buf.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) {
        consumed = 0;
        if (std::sscanf(buf.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6)
            return std::nullopt;
    }
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 ||
        h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    int64_t fraction = 0;
    size_t pos = static_cast<size_t>(consumed);
    if (pos < buf.size() && buf[pos] == '.') {
        ++pos;
        int64_t scale = TimeSpan::kTicksPerSecond;
        while (pos < buf.size() && buf[pos] >= '0' && buf[pos] <= '9') {
            // Each digit is worth a tenth of the one before. Once the scale reaches 0, further
            // digits are consumed but add nothing.
            scale /= 10;
            fraction += (buf[pos] - '0') * scale;
            ++pos;
        }
    }
    return DateTime(FromParts(y, mo, d, h, mi, s).Ticks() + fraction);
}

std::string DateTime::ToIsoString() const {
    int y, m, d;
    YmdFromDays(_ticks / TimeSpan::kTicksPerDay, &y, &m, &d);
    char buf[48];
    int64_t frac = _ticks % TimeSpan::kTicksPerSecond;
    // A whole second is written without a fraction; otherwise leading zeros pad it to seven
    // digits, so that each digit keeps its place value when Parse reads it.
    if (frac != 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, Hour(), Minute(), Second(),
                      static_cast<long long>(frac));
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

}  // namespace engine
