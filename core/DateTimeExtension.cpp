/*
 * Converts between dates and day numbers counted from ZeroTime, and words a remaining time through
 * the locale texts.
 */
#include "core/DateTimeExtension.h"

#include "core/LocaleMgr.h"

namespace game {

int DateTimeExtension::TotalOfDays(const engine::DateTime& dateTime) {
    // Integer division drops the part day, so 12 hours before ZeroTime is day 0 as well.
    return static_cast<int>((dateTime - ZeroTime).Ticks / engine::TimeSpan::kTicksPerDay);
}

engine::DateTime DateTimeExtension::ToDateTime(int days) {
    return ZeroTime + engine::TimeSpan{static_cast<int64_t>(days) * engine::TimeSpan::kTicksPerDay};
}

bool DateTimeExtension::IsSameDay(const engine::DateTime& curDateTime, const engine::DateTime& dateTime) {
    return curDateTime.Date() == dateTime.Date();
}

std::string DateTimeExtension::ToActivityTime(const engine::TimeSpan& timeSpan) {
    const int days = timeSpan.Days();
    const int hours = timeSpan.Hours();
    const int minutes = timeSpan.Minutes();
    const int totalHours = days * 24 + hours;
    // 2 days 3 hours 20 minutes passes 2 and 4.
    if (totalHours >= 24) return LocaleMgr::TranslateFromLocaleKey("Common_Text_DaysAndHours", days, hours + 1);
    if (totalHours >= 1) return LocaleMgr::TranslateFromLocaleKey("Common_Text_HourAndMinutes", hours, minutes + 1);
    // With 40 seconds left, minutes is 0 and the text shows 1; a time already run out shows 1 too.
    return LocaleMgr::TranslateFromLocaleKey("Common_Text_Minutes", minutes > 0 ? minutes + 1 : 1);
}

}  // namespace game
