/*
 * Plans the daily reminders and runs the permission prompts for the single instance Inst.
 * Scheduling clears what the device holds, builds a fresh list from the clock, the play-day count
 * and the next reward date, and sends it in one batch. A permission answer travels from the
 * receiver through the bundle made here to the one stored handler, which for the first-start
 * prompt moves the settings switch and shows a toast. The context must be set before Init, because
 * Init already schedules.
 */
#include "platform/push/PushMgr.h"

#include <fmt/format.h>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Clock.h"
#include "platform/device/DeviceDefine.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/push/PushDefine.h"
#include "platform/push/PushManager.h"
#include "ui/effects/PfxMgr.h"

namespace game {
namespace {

// Expects a UTC time; a local one would be off by the zone's offset.
int64_t EpochMilliseconds(engine::DateTime utc) {
    return (utc.Ticks() - engine::DateTime::FromParts(1970, 1, 1).Ticks()) / engine::TimeSpan::kTicksPerMillisecond;
}

int PlayDays() {
    return StoreRoot::Inst && StoreRoot::Inst->Common ? StoreRoot::Inst->Common->PlayDays : 0;
}

// Gives 0 without a store, which the first-start test does not match, so no prompt appears then.
int TotalAppStart() {
    return StoreRoot::Inst && StoreRoot::Inst->Common ? StoreRoot::Inst->Common->TotalAppStart : 0;
}

}  // namespace

PushMgr* PushMgr::Create(bool isDebug, bool isActive, GameContext& context) {
    // Deletes any earlier instance, so pointers to it must not be kept across Create.
    Release();
    Inst = new PushMgr();
    // The context is borrowed and must outlive this instance.
    Inst->_context = &context;
    Inst->Init(isDebug, isActive);
    return Inst;
}

PushMgr* PushMgr::Create(bool isDebug, bool isActive) {
    auto own = std::make_unique<GameContext>();
    GameContext& context = *own;
    PushMgr* mgr = Create(isDebug, isActive, context);
    // Init has already used the context by now; moving the unique_ptr leaves the object at the
    // same address, so _context stays valid.
    mgr->_ownContext = std::move(own);
    return mgr;
}

void PushMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

// The order matters: PushManager::Init makes the bridge the later calls need, and _isActive must
// be set before ScheduleAllNotify tests it.
void PushMgr::Init(bool isDebug, bool isActive) {
    PushManager::Init(PushSettings().SetDebug(isDebug));
    if (NelvarMgr::Inst)
        NelvarMgr::Inst->GetNelvarAsync([](const std::string& id) {
            if (!id.empty()) PushManager::SetNelvar(id);
        });
    _isActive = isActive;
    PushManager::SetPushActive(isActive);
    ScheduleAllNotify(false);
}

// Changes the flag here and on the device only; it neither builds nor removes reminders. For that,
// call ScheduleAllNotify or CleanupAllNotify.
void PushMgr::SetPushActive(bool active) {
    _isActive = active;
    PushManager::SetPushActive(active);
}

bool PushMgr::IsPermissionEnabled() {
    return PushManager::IsPermissionEnabled();
}

void PushMgr::ScheduleAllNotify(bool forceHasReward) {
    // While inactive, nothing is touched, not even reminders scheduled earlier.
    if (!_isActive) return;
    HasForceReward = forceHasReward;
    PushManager::RemoveAllLocalPush();
    GenerateDataList(forceHasReward);
    if (!_dataList.empty()) PushManager::AddMultiLocalPush(_dataList);
}

// Rebuilds _dataList and returns a copy, without sending anything to the device.
std::vector<NotificationData> PushMgr::GetNotifyData(bool forceHasReward) {
    GenerateDataList(forceHasReward);
    return _dataList;
}

void PushMgr::CleanupAllNotify() {
    PushManager::RemoveAllLocalPush();
}

// Noon itself belongs to the second half: 09:30 gives 12:00 today, 12:00 gives 00:00 tomorrow.
engine::DateTime PushMgr::NextHalfDayStart(engine::DateTime now) {
    return now.Hour() < 12 ? now.Date() + engine::TimeSpan{12 * engine::TimeSpan::kTicksPerHour}
                           : now.Date() + engine::TimeSpan{engine::TimeSpan::kTicksPerDay};
}

void PushMgr::GenerateDataList(bool forceHasReward) {
    _dataList.clear();
    const engine::DateTime localNow = engine::Clock::Now();
    const int64_t nowMs = EpochMilliseconds(engine::Clock::UtcNow());
    int d = PlayDays() % DaysAhead;
    // The remainder of a negative count is negative in C++, and would lead to text numbers below
    // 1.
    if (d < 0) d = 0;
    const engine::DateTime nextReward = _context->PuppyReward->NextRewardDate().value_or(NextHalfDayStart(localNow));
    for (int j = 0; j < static_cast<int>(PushDefine::TimeHours.size()); ++j) {
        const int h = PushDefine::TimeHours[j];
        const engine::DateTime slotTime = localNow.Date() + engine::TimeSpan{h * engine::TimeSpan::kTicksPerHour};
        // Slot hours are local, so the offset is taken off before comparing with the UTC clock. At
        // UTC+2 the 14:00 slot becomes 12:00 UTC.
        const int64_t baseMs = EpochMilliseconds(slotTime - engine::Clock::UtcOffset());
        for (int i = 0; i < DaysAhead; ++i)
            _dataList.push_back(GenerateNotificationData(j, i, baseMs, nowMs, d, forceHasReward, slotTime, nextReward));
    }
}

NotificationData PushMgr::GenerateNotificationData(int slot, int day, int64_t baseMs, int64_t nowMs, int playDay,
                                                   bool forceHasReward, engine::DateTime slotTime,
                                                   engine::DateTime nextReward) const {
    constexpr int64_t dayMs = 24LL * 3600 * 1000;
    const int slots = static_cast<int>(PushDefine::TimeHours.size());
    const int h = PushDefine::TimeHours[slot];
    int64_t alarm = baseMs + day * dayMs;
    // An alarm already past moves on a full week. At 15:00, today's 14:00 slot is set for the same
    // weekday next week, while 21:00 stays today.
    if (alarm < nowMs) alarm += DaysAhead * dayMs;
    // Only today's slots can carry the common text; later days, and every day when forced, use the
    // reward text. With the default reward date, at 09:00 the next reward is 12:00 and both slots
    // qualify; at 13:00 it is midnight and neither does.
    const bool reward = day == 0 && !forceHasReward ? slotTime >= nextReward : true;
    // Steps through the texts slot by slot so that neighbouring reminders differ. Play day 3, slot
    // 1, day 2 gives (6 + 1 + 4) % 5 = 1, so text number 2.
    const int k = (slots * playDay + slot + day * slots) % TextVariants;
    const std::string title =
        reward ? fmt::format("Push_Daily_Reward_Title_{0}", k + 1) : fmt::format("Push_Common_Title_{0}", k + 1);
    const std::string content =
        reward ? fmt::format("Push_Daily_Reward_Content_{0}", k + 1) : fmt::format("Push_Common_Content_{0}", k + 1);
    NotificationData data;
    // Hour, day and text number: the example above, at 21:00 with a reward text, gives "21202".
    // Hour and day keep ids distinct within a batch; the last part is 01 to 05 for reward texts
    // and 06 to 10 for common ones.
    data.id = fmt::format("{:02d}{:d}{:02d}", h, day, reward ? k + 1 : k + 6);
    data.alarmTime = alarm;
    data.isRepeat = true;
    // The repeat equals the seven days planned, so each entry returns on its own weekday without
    // overlapping the others.
    data.repeatInterval = RepeatIntervalMs;
    data.contentMap[data.id] =
        NotificationContentData(LocaleMgr::TranslateFromLocaleKey(title), LocaleMgr::TranslateFromLocaleKey(content))
            .SetContentImage("")
            .SetLargeIcon(LargeIcon);
    return data;
}

void PushMgr::TryShowPushPermission() {
    if (TotalAppStart() != 1) return;
    // Android asks for notification permission at run time only from API level 33.
    if (AndroidNativeBridge::GetSDKVersion() <= 32) return;
    CheckPermission(RequestPermissionType::System, "cold_start", [](PermissionResultStatus status) {
        if (Inst) Inst->PermissionCallback(status);
    });
}

// The lambdas look up Inst when they run instead of capturing this, so an answer that comes after
// Release is ignored.
PushPermissionCallback PushMgr::MakeBundle() {
    return PushPermissionCallback(
        [] {
            if (Inst) Inst->OnGotoSetting();
        },
        [](PermissionResultStatus s) {
            if (Inst) Inst->OnPermissionResult(s);
        },
        [](const std::string& text) {
            if (Inst) Inst->OnPermissionError(text);
        });
}

void PushMgr::CheckPermission(RequestPermissionType type, const std::string& position, PermissionHandler callback) {
    // With permission already given the handler is not called at all; callers must not rely on it
    // to continue.
    if (IsPermissionEnabled()) return;
    _permissionCallback = std::move(callback);
    PushManager::RequestPermission(type, position, MakeBundle());
}

void PushMgr::CheckPermission(const std::string& position, PermissionHandler callback) {
    if (IsPermissionEnabled()) return;
    _permissionCallback = std::move(callback);
    PushManager::RequestPermission(LocaleMgr::TranslateFromLocaleKey("NativePush_Title"),
                                   LocaleMgr::TranslateFromLocaleKey("NativePush_Context"),
                                   LocaleMgr::TranslateFromLocaleKey("NativePush_Btn_DoNotAllow"),
                                   LocaleMgr::TranslateFromLocaleKey("NativePush_Btn_Allow"), position, MakeBundle());
}

void PushMgr::OnPermissionResult(PermissionResultStatus status) {
    auto handler = std::move(_permissionCallback);
    // Emptied before the call, so the handler can start another request and store its own handler
    // without losing it.
    _permissionCallback = nullptr;
    if (handler) handler(status);
}

void PushMgr::OnPermissionError(const std::string& text) {
    D::Error("[PushMgr] Request permission error: " + text);
}

void PushMgr::PermissionCallback(PermissionResultStatus status) {
    ::game::PfxMgr* pfx = GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
    // Without the effects manager the answer is dropped whole: the settings switch does not move
    // either.
    if (!pfx) return;
    if (status == PermissionResultStatus::Refuse) {
        _context->Push->SwitchPush(false);
        pfx->ShowToast(LocaleMgr::TranslateFromLocaleKey("Toast_NotificationOpenFailed"));
    } else if (status == PermissionResultStatus::Allow) {
        _context->Push->SwitchPush(true);
        pfx->ShowToast(LocaleMgr::TranslateFromLocaleKey("Toast_NotificationOpen"));
    }
}

}  // namespace game
