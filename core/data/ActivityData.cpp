/*
 * Answers whether now falls in a weekly activity's window and where that window lies. The open
 * time, the close time and the in-time check all take now from GetNowTime, so one flag moves them
 * to another clock together.
 */
#include "core/data/ActivityData.h"

#include <algorithm>

#include "core/DateTimeUtils.h"
#include "core/NetTimeMgr.h"
#include "engine/loop/Clock.h"

namespace game {

engine::DateTime ActivityData::GetNowTime() const {
    if (!NetTimeMgr::Inst) return engine::Clock::Now();
    return isNetTime ? NetTimeMgr::Inst->GetNetTime() : NetTimeMgr::Inst->GetNow();
}

engine::DateTime WeekActivityData::GetActivityOpenTime() const {
    return DateTimeUtils::GetWeekBeginTime(DayOfWeeks, GetNowTime());
}

engine::DateTime WeekActivityData::GetActivityCloseTime() const {
    return DateTimeUtils::GetWeekEndTime(DayOfWeeks, GetNowTime());
}

bool WeekActivityData::CheckIsInTime() const {
    // Under isNetTime, a missing manager or an incorrect network time answers closed before any
    // weekday is compared.
    if (isNetTime && (!NetTimeMgr::Inst || !NetTimeMgr::Inst->NetTimeIsCorrect())) return false;
    const int today = static_cast<int>(GetNowTime().GetDayOfWeek());
    return std::find(DayOfWeeks.begin(), DayOfWeeks.end(), today) != DayOfWeeks.end();
}

}  // namespace game
