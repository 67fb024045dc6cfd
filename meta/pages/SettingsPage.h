#pragma once
// The settings dialog: music, sound, vibration and notification switches, customer support with its unread
// dot, the privacy policy and the app's version. Rebuilt at every opening. The switches are set from the save
// without telling their callbacks; a player's tap goes through SettingsHandler. The notification switch asks
// for the system permission when it is turned on without it, and follows the permission when the game
// comes back from the system settings.
#include "engine/loop/Routine.h"
#include "platform/push/PushPermissionCallback.h"
#include "ui/shell/GamePage.h"

namespace game {

class SettingsUI;

class SettingsPage : public GamePage {
    ENGINE_COMPONENT(SettingsPage)
public:
    // The vibration row is hidden; the window loses its height.
    static constexpr float HiddenRowHeight = 200;
    // Frames the resume refresh waits for the system's answer to settle.
    static constexpr int ResumeFrames = 5;
    static constexpr float ResumeInputLock = 0.1f;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnReveal() override;
    void OnApplicationPause(bool paused) override;

    void OnClickMusic(bool isOn);
    void OnClickSound(bool isOn);
    void OnClickVibration(bool isOn);
    void OnClickNotification(bool isOn);
    void OnClickContactUs();
    void OnClickPP();
    void PermissionCallback(PushPermissionCallback::PermissionResultStatus status);
    void RedDotUpdate(bool show);

    bool SkipResumeProcess() const { return _skipResumeProcess; }

private:
    void SetTogglesFromStore();
    void SetNotificationFromStore();
    engine::Routine ResumeProcess();

    SettingsUI* _ui = nullptr;
    bool _skipResumeProcess = false;
    engine::RoutineId _resumeRoutine = 0;
};

}  // namespace game
