/*
 * Keeps the sound, music, vibration and push switches, the language, the system's push permission
 * and the last help-centre click. All switches start on. Reset matches the member initializers
 * except for the language, which is en-US when constructed and absent after a reset.
 */
#pragma once
// The player's settings.
#include <optional>
#include <string>

#include "core/store/IStoreData.h"
#include "core/store/PushPermissionState.h"
#include "engine/base/DateTime.h"

namespace game {

class SettingsData : public IStoreData {
public:
    bool IsSoundOn = true;
    bool IsMusicOn = true;
    bool IsVibrate = true;
    bool IsPushOn = true;
    // A reset leaves it absent, so a new game adopts the device language on the first read.
    std::optional<std::string> CurLanguageCode = std::string("en-US");
    // Separate from IsPushOn, which is a plain switch. None is -1, so a permission never read
    // cannot be mistaken for Close, which is 0.
    PushPermissionState IsPushPermission = PushPermissionState::None;
    engine::DateTime ClickHelpCenterTime = engine::DateTime::MinValue();

    void Reset() {
        IsSoundOn = true;
        IsMusicOn = true;
        IsVibrate = true;
        IsPushOn = true;
        CurLanguageCode.reset();
        IsPushPermission = PushPermissionState::None;
        ClickHelpCenterTime = engine::DateTime::MinValue();
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("IsSoundOn", self.IsSoundOn);
        v("IsMusicOn", self.IsMusicOn);
        v("IsVibrate", self.IsVibrate);
        v("IsPushOn", self.IsPushOn);
        v("CurLanguageCode", self.CurLanguageCode);
        v("IsPushPermission", self.IsPushPermission);
        v("ClickHelpCenterTime", self.ClickHelpCenterTime);
    }
};

}  // namespace game
