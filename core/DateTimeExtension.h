#pragma once
// Day numbers, same-day tests and the countdown text of timed features. Dates are plain calendar
// date-times without zone: callers pass the device's local time or the network clock's.
#include <string>

#include "engine/base/DateTime.h"

namespace game {

class DateTimeExtension {
public:
    static constexpr engine::DateTime ZeroTime = engine::DateTime(621'355'968'000'000'000LL);  // 1970-01-01

    // Whole days from ZeroTime, truncated toward zero.
    static int TotalOfDays(const engine::DateTime& dateTime);
    static engine::DateTime ToDateTime(int days);
    static bool IsSameDay(const engine::DateTime& curDateTime, const engine::DateTime& dateTime);
    // "2 days 4 hours"-style text of a remaining time; each unit below the largest shown is rounded up.
    static std::string ToActivityTime(const engine::TimeSpan& timeSpan);
};

}  // namespace game
