/*
 * Gives the section its new-install values; InstallTime and InstallVersion come from the clock and
 * the running app, so unlike the other members they differ from the constructed defaults.
 */
#include "core/store/CommonData.h"

#include "core/AppVersion.h"
#include "engine/loop/Clock.h"

namespace game {

void CommonData::Reset() {
    InstallTime = engine::Clock::Now();
    InstallVersion = AppVersion::CurrentText();
    IsFirstSession = true;
    LastDayTime = 0;
    PlayDays = 0;
    LiveDays = 0;
    IsLiveDay = false;
    ExtraCollectCount = 0;
    HasShowExtraGuide = false;
    ShowExtraRed = false;
    HintAdSkipIntro = false;
    KeyDataUpdateTime = engine::DateTime::MinValue();
    TotalAppStart = 0;
}

}  // namespace game
