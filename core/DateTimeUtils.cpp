/*
 * Finds the first midnight and the closing midnight of a weekly window by shifting today's date in
 * whole days. Both methods log an empty weekday list and answer with today's midnight.
 */
#include "core/DateTimeUtils.h"

#include <algorithm>

#include "core/D.h"

namespace game {
namespace {

bool Listed(std::span<const int> weeks, engine::DateTime day) {
    return std::find(weeks.begin(), weeks.end(), static_cast<int>(day.GetDayOfWeek())) != weeks.end();
}

}  // namespace

engine::DateTime DateTimeUtils::GetWeekBeginTime(std::span<const int> weeks, const engine::DateTime& nowTime) {
    engine::DateTime t = nowTime.Date();
    if (weeks.empty()) {
        D::Error("[DateTimeUtils] GetWeekBeginTime weeks error");
        return t;
    }
    // For weeks {5, 6, 0}, a Sunday is listed and steps back two days to Friday. A Monday is not,
    // so it jumps to the next Monday and steps back three days to the coming Friday.
    if (!Listed(weeks, t)) t = t.AddDays(7);
    // At most a week back: a first day outside 0..6 would otherwise never be met.
    for (int i = 0; i < 7 && static_cast<int>(t.GetDayOfWeek()) != weeks[0]; ++i) t = t.AddDays(-1);
    if (static_cast<int>(t.GetDayOfWeek()) != weeks[0]) {
        D::Error("[DateTimeUtils] GetWeekBeginTime weeks error");
        return nowTime.Date();
    }
    return t;
}

engine::DateTime DateTimeUtils::GetWeekEndTime(std::span<const int> weeks, const engine::DateTime& nowTime) {
    engine::DateTime t = nowTime.Date();
    if (weeks.empty()) {
        D::Error("[DateTimeUtils] GetWeekEndTime weeks error");
        return t;
    }
    auto it = std::find(weeks.begin(), weeks.end(), static_cast<int>(t.GetDayOfWeek()));
    if (it == weeks.end()) return t;
    // k is today's place in the run. For {5, 6, 0} on a Saturday, k = 1 and 3 - 1 = 2 days lead to
    // Monday's midnight.
    const auto k = it - weeks.begin();
    return t.AddDays(static_cast<double>(static_cast<long>(weeks.size()) - k));
}

}  // namespace game
