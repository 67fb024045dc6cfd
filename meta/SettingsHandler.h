#pragma once
// The player's four switches, the help-centre visit and the language test. A switch acts only on a change:
// it writes the save and tells its service (sound, music, vibration, reminders); the stored value again
// does nothing. The reminder switch also follows the system's notification permission whenever that
// permission changes, while the player's own choice stands as long as it does not.
#include "core/GameContext.h"

namespace game {

class SettingsHandler {
public:
    static void DoSwitchAudio(bool flag);
    static void DoSwitchMusic(bool flag);
    static void DoSwitchVibrate(bool flag);
    static void DoSwitchPush(bool flag);
    // Reads the permission; on the first read, or when it differs from the one last seen, the reminder
    // switch takes its value and the permission is stored.
    static void CheckAndUpdatePush();
    static void DoUpdateClickHelpCenterDays();
    // The dictionary is offered in American English only ("en-GB" is not).
    static bool IsEnglish();
};

// The settings as the services context hands them to the reminder manager and to start-up.
class SettingsPushSwitch final : public PushSwitch {
public:
    void SwitchPush(bool on) override { SettingsHandler::DoSwitchPush(on); }
    void CheckAndUpdatePush() override { SettingsHandler::CheckAndUpdatePush(); }
};

}  // namespace game
