#pragma once
// Local reminders: two a day for the coming week, and the notification permission prompts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "engine/base/DateTime.h"
#include "platform/push/NotificationData.h"
#include "platform/push/PushPermissionCallback.h"

namespace game {

class PushMgr {
public:
    using PermissionHandler = std::function<void(PermissionResultStatus)>;
    static constexpr int64_t RepeatIntervalMs = 7LL * 24 * 3600 * 1000;
    static constexpr int DaysAhead = 7;
    static constexpr int TextVariants = 5;
    static constexpr const char* LargeIcon = "notification_large";

    static inline PushMgr* Inst = nullptr;
    // The first-start prompt's answer moves the settings' push switch (`context.Push`); the reminders ask the
    // puppy for its next reward (`context.PuppyReward`), by default the next local half-day start. Without
    // a context, one of its own with both slots null.
    static PushMgr* Create(bool isDebug, bool isActive, GameContext& context);
    static PushMgr* Create(bool isDebug, bool isActive);
    static void Release();

    std::vector<NotificationData> _dataList;
    bool _isActive = true;
    PermissionHandler _permissionCallback;
    bool HasForceReward = false;

    void Init(bool isDebug, bool isActive);
    void ScheduleAllNotify(bool forceHasReward);
    void SetPushActive(bool active);
    bool IsPermissionEnabled();
    void TryShowPushPermission();
    void CheckPermission(RequestPermissionType type, const std::string& position, PermissionHandler callback);
    // With the game's own texts in the native dialog.
    void CheckPermission(const std::string& position, PermissionHandler callback);
    void OnGotoSetting() {}
    void OnPermissionResult(PermissionResultStatus status);
    void OnPermissionError(const std::string& text);
    void PermissionCallback(PermissionResultStatus status);
    std::vector<NotificationData> GetNotifyData(bool forceHasReward);
    void CleanupAllNotify();
    // Pause hook of the game manager; nothing to do on pause or resume.
    void DoApplicationPause(bool /*paused*/) {}

    // Next half-day start after `now`: 12:00 today before noon, else tomorrow 00:00.
    static engine::DateTime NextHalfDayStart(engine::DateTime now);

private:
    PushMgr() = default;
    std::unique_ptr<GameContext> _ownContext;
    GameContext* _context = nullptr;
    void GenerateDataList(bool forceHasReward);
    NotificationData GenerateNotificationData(int slot, int day, int64_t baseMs, int64_t nowMs, int playDay,
                                              bool forceHasReward, engine::DateTime slotTime,
                                              engine::DateTime nextReward) const;
    PushPermissionCallback MakeBundle();
};

}  // namespace game
