#pragma once
// Local reminders: two a day for the coming week, and the notification permission prompts.
namespace game {

class PushMgr {
public:
    static inline PushMgr* Inst = nullptr;
    static PushMgr* Create(bool isDebug, bool isActive);
    static void Release();

    void Init(bool isDebug, bool isActive);
    void ScheduleAllNotify(bool forceHasReward);
    void SetPushActive(bool active);
    bool IsPermissionEnabled();
    void TryShowPushPermission();
    // Pause hook of the game manager; nothing to do on pause or resume.
    void DoApplicationPause(bool /*paused*/) {}

    bool _isActive = true;
    bool HasForceReward = false;

private:
    PushMgr() = default;
};

}  // namespace game
