/*
 * Holds the player's place in journey mode together with the nested record of the level in play.
 * Fields passes that record on as one value, and the record lists its own members. Reset and the
 * member initializers agree except for ComboIndex, so a reset section and a merely constructed one
 * are not interchangeable.
 */
#pragma once
// Journey mode progress.
#include "core/store/IStoreData.h"
#include "core/store/JourneyRestoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class JourneyData : public IStoreData {
public:
    int WeekIndex = 1;
    int LevelIndex = 1;
    int PlayCrumbsCount = 0;
    // -1 means no combo; a section read without it starts at 0.
    int ComboIndex = 0;
    JourneyRestoreData RestoreData;
    bool IsJourneyUnlock = false;
    bool IsFirstJourneyInThisWeek = false;
    int DisplayedLevel = 1;
    int LevelChrysalisCount = 0;
    engine::DateTime OpenTime = engine::DateTime::MinValue();
    engine::DateTime CloseTime = engine::DateTime::MinValue();
    bool AlreadyShownNewbieGuide = false;

    // Week, level and displayed level count from 1, so they go back to 1 and not to 0.
    void Reset() {
        WeekIndex = 1;
        LevelIndex = 1;
        PlayCrumbsCount = 0;
        ComboIndex = -1;
        // Empties the nested record in place. Its LevelIndex becomes 0 while the one above is 1,
        // and its Config stays, so a present Config does not mean that a level is in progress.
        RestoreData.ClearStore();
        IsJourneyUnlock = false;
        IsFirstJourneyInThisWeek = false;
        DisplayedLevel = 1;
        LevelChrysalisCount = 0;
        OpenTime = engine::DateTime::MinValue();
        CloseTime = engine::DateTime::MinValue();
        AlreadyShownNewbieGuide = false;
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("WeekIndex", self.WeekIndex);
        v("LevelIndex", self.LevelIndex);
        v("PlayCrumbsCount", self.PlayCrumbsCount);
        v("ComboIndex", self.ComboIndex);
        v("RestoreData", self.RestoreData);
        v("IsJourneyUnlock", self.IsJourneyUnlock);
        v("IsFirstJourneyInThisWeek", self.IsFirstJourneyInThisWeek);
        v("DisplayedLevel", self.DisplayedLevel);
        v("LevelChrysalisCount", self.LevelChrysalisCount);
        v("OpenTime", self.OpenTime);
        v("CloseTime", self.CloseTime);
        v("AlreadyShownNewbieGuide", self.AlreadyShownNewbieGuide);
    }
};

}  // namespace game
