#pragma once
// The player's switches, language, notification permission and help-centre time; a view over the
// settings section of the save, so every change is in the saved game at once.
#include <string>

#include "core/store/PushPermissionState.h"
#include "engine/base/DateTime.h"

namespace game {

class SettingsData;

class SettingsDataMgr {
public:
    bool IsVibrate() const;
    void SetIsVibrate(bool value);
    bool IsSound() const;
    void SetIsSound(bool value);
    bool IsMusic() const;
    void SetIsMusic(bool value);
    bool IsPushOn() const;
    void SetIsPushOn(bool value);
    // Reading aligns the localisation with the save: an empty saved code adopts the current language,
    // a saved one becomes the current language.
    std::string CurLanguageCode();
    void SetCurLanguageCode(const std::string& code);
    PushPermissionState IsPushPermission() const;
    void SetIsPushPermission(PushPermissionState state);
    engine::DateTime ClickHelpCenterTime() const;
    void SetClickHelpCenterTime(engine::DateTime time);

    void SwitchIsVibrate() { SetIsVibrate(!IsVibrate()); }
    void SwitchIsAudio() { SetIsSound(!IsSound()); }
    void SwitchIsMusic() { SetIsMusic(!IsMusic()); }
    void SwitchIsPush() { SetIsPushOn(!IsPushOn()); }
    void UpdatePushPermission(PushPermissionState state) { SetIsPushPermission(state); }
    void UpdateClickHelpCenterDays(engine::DateTime time) { SetClickHelpCenterTime(time); }
    void UpdateCurLanguageCode(const std::string& code) { SetCurLanguageCode(code); }
    // Days since the help centre was last opened, the opening day counting as 1; -1 when `now` is earlier.
    int GetClickHelpCenterDays(engine::DateTime now) const;

    void Init() {}
    void Release() {}

private:
    static SettingsData& Data();
};

}  // namespace game
