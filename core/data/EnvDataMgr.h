#pragma once
// Install facts, versions, first run and first day, and the day-change check that raises OnCrossDay.
// Days are counted on the device's local clock, never the network clock.
#include "core/AppVersion.h"
#include "engine/base/DateTime.h"

namespace game {

class EnvDataMgr {
public:
    static constexpr float UpdateCrossDayInterval = 60;

    engine::DateTime InstallTime;
    AppVersion InstallVersion;
    AppVersion CurVersion;
    bool IsFirstSession = false;
    // The last moment at which a day change was taken into account.
    engine::DateTime LastDayTime;
    bool IsFirstDay = false;

    ~EnvDataMgr();

    void Init();
    // Checks at once, then every 60 s from the per-frame message, near the turn of a minute.
    void InitCrossDay();
    void ReleaseCrossDay();
    void CheckCrossDay();
    // Per-frame handler of OnUpdate.
    void UpdateCrossDay();
    // Counts the current day once, at start-up.
    void CheckLiveDay();
    void Release() { ReleaseCrossDay(); }

private:
    void CountDown(float deltaTime);

    float _curCrossDayTime = 0;
    bool _crossDayRunning = false;
};

}  // namespace game
