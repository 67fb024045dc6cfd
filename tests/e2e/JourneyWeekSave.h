#pragma once
// The journey map tests' player and week: a returning player with the journey, on a Friday inside the week,
// and a save's journey window put on the week holding a time.
#include "core/store/JourneyData.h"
#include "core/store/StoreRoot.h"
#include "engine/base/DateTime.h"
#include "journey/JourneyDataMgr.h"

namespace game::test {

// A Friday morning inside the week (its countdown reads "2d 14h").
inline engine::DateTime JourneyFriday() {
    return engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0);
}

// A returning player past main level 19: the journey unlocked, level 1's guide long behind them.
inline void MakeJourneyPlayer(StoreRoot& root) {
    root.Play->LevelIndex = 25;
    root.Play->HasShowNewbieLast = true;
    root.Journey->IsJourneyUnlock = true;
}

// A save's journey window set to the week holding `time`, its progress left as it is: the map tests write
// mid-week saves that start-up must take as this week's.
inline void PutJourneyInWeekOf(JourneyData& data, const engine::DateTime& time) {
    data.OpenTime = JourneyDataMgr::WeekOpenTime(time);
    data.CloseTime = data.OpenTime.AddDays(7);
    data.WeekIndex = JourneyDataMgr::WeekIndexOf(data.OpenTime);
}

}  // namespace game::test
