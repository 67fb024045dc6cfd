#pragma once
// Install facts, day counting, the extra-word counter and app starts.
#include <optional>
#include <string>

#include "core/store/IStoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class CommonData : public IStoreData {
public:
    engine::DateTime InstallTime = engine::DateTime::MinValue();
    std::optional<std::string> InstallVersion;
    bool IsFirstSession = true;
    // Day number (days since 1970-01-01, local clock) of the last day seen; 0 means none yet.
    int LastDayTime = 0;
    int PlayDays = 0;
    int LiveDays = 0;
    bool IsLiveDay = false;
    int ExtraCollectCount = 0;
    bool HasShowExtraGuide = false;
    bool ShowExtraRed = false;
    bool HintAdSkipIntro = false;
    engine::DateTime KeyDataUpdateTime = engine::DateTime::MinValue();
    int TotalAppStart = 0;

    // A reset is a new install: it stamps the device's time and the running app version.
    void Reset();

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("InstallTime", self.InstallTime);
        v("InstallVersion", self.InstallVersion);
        v("IsFirstSession", self.IsFirstSession);
        v("LastDayTime", self.LastDayTime);
        v("PlayDays", self.PlayDays);
        v("LiveDays", self.LiveDays);
        v("IsLiveDay", self.IsLiveDay);
        v("ExtraCollectCount", self.ExtraCollectCount);
        v("HasShowExtraGuide", self.HasShowExtraGuide);
        v("ShowExtraRed", self.ShowExtraRed);
        v("HintAdSkipIntro", self.HintAdSkipIntro);
        v("KeyDataUpdateTime", self.KeyDataUpdateTime);
        v("TotalAppStart", self.TotalAppStart);
    }
};

}  // namespace game
