#pragma once
// The window of a time-limited activity: when it opens, when it closes and whether now is inside.
#include <vector>

#include "engine/base/DateTime.h"

namespace game {

enum class ActivityType { PeriodOfTime = 0, DayOfTheWeek = 1, Permanent = 2 };

class ActivityData {
public:
    virtual ~ActivityData() = default;

    int UnlockLevel = 0;
    ActivityType Type = ActivityType::PeriodOfTime;
    // The network clock instead of the device's; no activity sets it.
    bool isNetTime = false;

    virtual engine::DateTime GetActivityOpenTime() const = 0;
    virtual engine::DateTime GetActivityCloseTime() const = 0;
    virtual bool CheckIsInTime() const = 0;
    engine::DateTime GetNowTime() const;
};

// Open on some days of every week. The days (0 = Sunday) run in calendar order, the first open day first
// (Friday, Saturday, Sunday): the open and close times rely on that order.
class WeekActivityData final : public ActivityData {
public:
    WeekActivityData() { Type = ActivityType::DayOfTheWeek; }

    std::vector<int> DayOfWeeks;

    engine::DateTime GetActivityOpenTime() const override;
    engine::DateTime GetActivityCloseTime() const override;
    bool CheckIsInTime() const override;
};

}  // namespace game
