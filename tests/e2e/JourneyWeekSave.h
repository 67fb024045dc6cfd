#pragma once
// A save's journey window set to the week holding `time`, its progress left as it is: the map tests write
// mid-week saves that start-up must take as this week's.
#include "core/store/JourneyData.h"
#include "engine/base/DateTime.h"
#include "journey/JourneyDataMgr.h"

namespace game::test {

inline void PutJourneyInWeekOf(JourneyData& data, const engine::DateTime& time) {
    data.OpenTime = JourneyDataMgr::WeekOpenTime(time);
    data.CloseTime = data.OpenTime.AddDays(7);
    data.WeekIndex = JourneyDataMgr::WeekIndexOf(data.OpenTime);
}

}  // namespace game::test
