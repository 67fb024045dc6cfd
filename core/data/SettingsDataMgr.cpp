/*
 * Reads and writes the settings section of the save in place, without a copy. Most methods pass
 * one value through; reading the language also changes state, in the save or in the localisation.
 */
#include "core/data/SettingsDataMgr.h"

#include "core/LocaleMgr.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

SettingsData& SettingsDataMgr::Data() {
    return *Store().Settings;
}

bool SettingsDataMgr::IsVibrate() const {
    return Data().IsVibrate;
}
void SettingsDataMgr::SetIsVibrate(bool value) {
    Data().IsVibrate = value;
}
bool SettingsDataMgr::IsSound() const {
    return Data().IsSoundOn;
}
void SettingsDataMgr::SetIsSound(bool value) {
    Data().IsSoundOn = value;
}
bool SettingsDataMgr::IsMusic() const {
    return Data().IsMusicOn;
}
void SettingsDataMgr::SetIsMusic(bool value) {
    Data().IsMusicOn = value;
}
bool SettingsDataMgr::IsPushOn() const {
    return Data().IsPushOn;
}
void SettingsDataMgr::SetIsPushOn(bool value) {
    Data().IsPushOn = value;
}
PushPermissionState SettingsDataMgr::IsPushPermission() const {
    return Data().IsPushPermission;
}
void SettingsDataMgr::SetIsPushPermission(PushPermissionState state) {
    Data().IsPushPermission = state;
}
engine::DateTime SettingsDataMgr::ClickHelpCenterTime() const {
    return Data().ClickHelpCenterTime;
}
void SettingsDataMgr::SetClickHelpCenterTime(engine::DateTime time) {
    Data().ClickHelpCenterTime = time;
}
// Changes the save only; the localisation follows at the next CurLanguageCode call.
void SettingsDataMgr::SetCurLanguageCode(const std::string& code) {
    Data().CurLanguageCode = code;
}

// Either branch leaves a value in the optional, so the dereference at the end is valid.
std::string SettingsDataMgr::CurLanguageCode() {
    auto& saved = Data().CurLanguageCode;
    if (!saved || saved->empty())
        saved = LocaleMgr::GetLanguageCode();
    else
        LocaleMgr::SetLanguageCode(*saved);
    return *saved;
}

// Counts elapsed days, not calendar dates: 23 hours after the click gives 0 + 1 = 1, 25 hours
// gives 1 + 1 = 2.
int SettingsDataMgr::GetClickHelpCenterDays(engine::DateTime now) const {
    engine::DateTime clicked = ClickHelpCenterTime();
    if (now < clicked) return -1;
    return (now - clicked).Days() + 1;
}

}  // namespace game
