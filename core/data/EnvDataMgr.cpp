/*
 * Loads the install facts and versions from the common section of the save, then watches for the
 * local date to change. Init must run before InitCrossDay, because the day check compares against
 * the LastDayTime and InstallTime it fills in. From then on OnUpdate drives a countdown that leads
 * to CheckCrossDay about once a minute. A changed date is written to the save, clears the live-day
 * flag and is announced with OnCrossDay; CheckLiveDay sets that flag again when it counts the day.
 */
#include "core/data/EnvDataMgr.h"

#include <algorithm>

#include "core/D.h"
#include "core/DateTimeExtension.h"
#include "core/Messager.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Time.h"

namespace game {
namespace {

int TotalOfDays(const engine::DateTime& time) {
    return DateTimeExtension::TotalOfDays(time);
}
bool IsSameDay(const engine::DateTime& a, const engine::DateTime& b) {
    return DateTimeExtension::IsSameDay(a, b);
}

}  // namespace

// The OnUpdate subscription holds this object's address, so it has to go before the object does.
EnvDataMgr::~EnvDataMgr() {
    ReleaseCrossDay();
}

void EnvDataMgr::Init() {
    CommonData& common = *Store().Common;
    InstallTime = common.InstallTime;

    std::string current = AppVersion::CurrentText();
    if (auto parsed = AppVersion::Parse(current)) {
        CurVersion = *parsed;
    } else {
        D::Error("[EnvDataMgr] App version {0} is not a dotted version", current);
        CurVersion = AppVersion{};
    }
    // Saves from before the install version was kept, or hand-edited ones, must not stop the start.
    std::optional<AppVersion> install =
        common.InstallVersion ? AppVersion::Parse(*common.InstallVersion) : std::nullopt;
    if (install) {
        InstallVersion = *install;
    } else {
        D::Error("[EnvDataMgr] InstallVersion {0} is unreadable, using the app version {1}",
                 common.InstallVersion.value_or("(absent)"), CurVersion.ToString());
        InstallVersion = CurVersion;
    }

    engine::DateTime now = engine::Clock::Now();
    // With no day recorded (0), yesterday stands in, so the first CheckCrossDay sees a change and
    // announces a difference of 1.
    LastDayTime = common.LastDayTime != 0 ? DateTimeExtension::ToDateTime(common.LastDayTime) : now.AddDays(-1);
    if (common.IsFirstSession) {
        IsFirstSession = true;
        common.IsFirstSession = false;
    }
    IsFirstDay = IsSameDay(InstallTime, now);
}

void EnvDataMgr::InitCrossDay() {
    // Started at 12:00:45, the first wait is 60 - 45 = 15 s and ends at the turn of the minute;
    // later waits are the full 60 s.
    _curCrossDayTime = UpdateCrossDayInterval - static_cast<float>(engine::Clock::Now().Second());
    CheckCrossDay();
    if (!_crossDayRunning) {
        Messager::Add(MessageCmd::OnUpdate, this, &EnvDataMgr::UpdateCrossDay);
        _crossDayRunning = true;
    }
}

void EnvDataMgr::ReleaseCrossDay() {
    if (!_crossDayRunning) return;
    Messager::Remove(MessageCmd::OnUpdate, this, &EnvDataMgr::UpdateCrossDay);
    _crossDayRunning = false;
}

void EnvDataMgr::UpdateCrossDay() {
    CountDown(engine::Time::DeltaTime());
}

void EnvDataMgr::CountDown(float deltaTime) {
    _curCrossDayTime -= deltaTime;
    if (_curCrossDayTime > 0) return;
    _curCrossDayTime = UpdateCrossDayInterval;
    CheckCrossDay();
}

void EnvDataMgr::CheckCrossDay() {
    engine::DateTime now = engine::Clock::Now();
    if (IsSameDay(LastDayTime, now)) return;
    CommonData& common = *Store().Common;
    int today = TotalOfDays(now);
    int last = TotalOfDays(LastDayTime);
    IsFirstDay = IsSameDay(InstallTime, now);
    // A device clock set back before the install counts as the install day: a negative count would make the
    // save unreadable at the next start and lose the player's progress.
    common.PlayDays = std::max(0, today - TotalOfDays(InstallTime));
    // Both the memory and the saved state move to the new day before the dispatch, so handlers of
    // OnCrossDay read today's values.
    LastDayTime = now;
    common.LastDayTime = today;
    common.IsLiveDay = false;
    Messager::Dispatch<int>(MessageCmd::OnCrossDay, today - last);
}

void EnvDataMgr::CheckLiveDay() {
    CommonData& common = *Store().Common;
    if (common.IsLiveDay) return;
    common.IsLiveDay = true;
    common.LiveDays += 1;
}

}  // namespace game
