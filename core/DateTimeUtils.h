#pragma once
// Begin and end of a weekly window open on listed weekdays. `weeks` holds the window's weekdays
// (Sunday 0 ... Saturday 6) as a run of consecutive days in order, starting with its first day.
#include <span>
#include <vector>

#include "engine/base/DateTime.h"

namespace game {

class DateTimeUtils {
public:
    // Midnight starting the current window, or the next one when today is not listed.
    static engine::DateTime GetWeekBeginTime(std::span<const int> weeks, const engine::DateTime& nowTime);
    // Midnight ending the current window; today's midnight when today is not listed.
    static engine::DateTime GetWeekEndTime(std::span<const int> weeks, const engine::DateTime& nowTime);

    static engine::DateTime GetWeekBeginTime(const std::vector<int>& weeks, const engine::DateTime& nowTime) {
        return GetWeekBeginTime(std::span<const int>(weeks), nowTime);
    }
    static engine::DateTime GetWeekEndTime(const std::vector<int>& weeks, const engine::DateTime& nowTime) {
        return GetWeekEndTime(std::span<const int>(weeks), nowTime);
    }
};

}  // namespace game
