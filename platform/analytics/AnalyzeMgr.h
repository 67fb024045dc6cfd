#pragma once
// The game's analytics front door: typed senders that fill an event record and send it, and the start-up
// of the analytics, social and crash-report SDKs with the install's attribution.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/store/PropsType.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "platform/analytics/AnalyticsRecords.h"
#include "platform/analytics/GameAnalytics.h"

namespace game {

class AnalyzeMgr {
public:
    // The install's attribution, as the analytics SDK delivers it; fields are empty until known.
    struct AfData {
        std::string AfStatus;
        std::string CampaignId;
        std::string MediaSource;
    };

    static inline AnalyzeMgr* Inst = nullptr;

    static AnalyzeMgr* Create();
    static void Release();
    // Package, social SDK, crash-report check, device-id hand-over, attribution, error-log hook; in this order.
    void Init();
    // First use in a run initialises the package; later calls do nothing.
    static void SampleInit();
    static std::string GetUuid();
    static AfData GetAfData();
    // Called at once when the data has arrived, else when it does (once).
    static void GetAfDataAsync(std::function<void(const AfData&)> callback);
    // The raw conversion data, as a JSON object.
    static void GetAfDicAsync(std::function<void(const engine::Json&)> callback);
    // The record of a conversion-data dictionary: missing or non-text values read as empty.
    static AfData MakeAfData(const engine::Json* dic);
    // The crash reports carry the analytics user id (no caller in the game).
    static void SetCrashlyticsUserId();
    static bool GetDebug() { return false; }
    // Engine error lines go to the crash reports as non-fatal reports, once the SDK is ready.
    void OnReceiveLogMessage(std::string_view condition, std::string_view stackTrace, engine::LogLevel type);
    bool IsFirebaseInited() const { return _isFirebaseInited.load(std::memory_order_acquire); }
    const std::string& FirebaseName() const { return _firebaseName; }

    using ScrShow = Platform::Analyze::ScrShow;
    using DlgShow = Platform::Analyze::DlgShow;
    using BtnClick = Platform::Analyze::BtnClick;
    using DurodFeedback = Platform::Analyze::DurodFeedback;
    using EventDlgShow = Platform::Analyze::EventDlgShow;
    using EventBtnClick = Platform::Analyze::EventBtnClick;
    using PerfMonitor = Platform::Analyze::PerfMonitor;

    static void SendScrShow(const ScrShow::ScrNameEnum& name, const ScrShow::SourceEnum& source);
    static void SendDlgShow(const DlgShow::DlgNameEnum& dlgName, const DlgShow::SourceEnum& source,
                            const DlgShow::TimingEnum& timing);
    static void SendBtnClick(const BtnClick::BtnNameEnum& btnName, const BtnClick::SourceEnum& source);
    static void SendBtnClick(const BtnClick::BtnNameEnum& btnName, const BtnClick::SourceEnum& source,
                             const std::string& adShowId, const BtnClick::PlacementTypeEnum& placementType,
                             const BtnClick::PositionEnum& position);
    static void SendWordRecord(const std::string& word, const std::string& feedbackType);
    static void SendRateRecord(const std::string& feedBack);
    static void SendDurodFeedback(const DurodFeedback::TypeEnum& type, const DurodFeedback::SourceEnum& source);
    static void SendEventDlgShow(const EventDlgShow::DlgNameEnum& dlgName, const EventDlgShow::SourceEnum& source);
    static void SendEventBtnClick(const EventBtnClick::BtnNameEnum& btnName, const EventBtnClick::SourceEnum& source);
    using GameScrShow = Platform::Analyze::GameScrShow;
    // For the main play screen it adds the current level and that level's id (when the level data is there);
    // from the journey map, the journey level and its id.
    static void SendGameScrShow(const GameScrShow::ScrNameEnum& scrName, const GameScrShow::SourceEnum& source);
    // Once per game start: the player's switches, device memory, level, coins and clocks.
    static void SendUserRecord();
    // Start-up timing: cost_time is the difference to the previous call's total.
    static void SendPerfMonitor(int totalTime, const PerfMonitor::StepEnum& step);

    // Play and economy records; they read the level and the coins from the save.
    // Nothing is sent for an empty change text.
    static void SendCoinChange(const std::string& coinChange, const Platform::Analyze::CoinsChange::SourceEnum& source,
                               int coin, int hint, int firework, int paperPlane, const std::string& orderId = {});
    static void SendPropUse(PropsType propsType, const Platform::Analyze::PropUse::SourceEnum& source,
                            int curRemainAnswers, int left, const std::string& stuckTime);
    // The main level just finished: read after the level number moved on.
    static void SendMainPlayLevelClearRecord();
    // The journey level just finished, likewise.
    static void SendJourneyPlayLevelClearRecord();
    static void SendInterAdShowTiming(const std::string& positionId);
    static void SendRewardAdShowTiming(const std::string& positionId);
    using GameBtnClick = Platform::Analyze::GameBtnClick;
    // The main level's id always; the level number only for the main play screen and the level-end page.
    static void SendGameBtnClick(const GameBtnClick::BtnNameEnum& btnName, const GameBtnClick::SourceEnum& source);
    // Level-count milestones of players in the United States in their first week.
    static void SendTotalLevelDravikEvent();
    // Whether the journey level in play (or just finished) is an Initials level.
    static bool IsJourneyInitials();

    static void SendEvent(const Platform::Analyze::IAnalyticsBundle* bundle,
                          Platform::Analyze::AnalyticsPlatform platform);
    static void SendEvent(const std::string& eventName, const Platform::Analyze::AnalyticsParams& args,
                          Platform::Analyze::AnalyticsPlatform platform);
    static void SendEventCheckDravik(const std::string& eventName, const Platform::Analyze::AnalyticsParams& args);
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void SetEventProperty(const std::string& key, const std::string& value);

    // Forgets the run's state (tests).
    static void ResetForTests();

private:
    static void InitAfData();
    static void OnAfDataSuccess(const engine::Json& dic);
    static void OnAfDataFail(const std::string& /*info*/) {}
    void InitSocialSdk();
    void InitCrashReports();

    // Written by the crash-report check's thread (name first), read by the error-log hook.
    std::atomic<bool> _isFirebaseInited{false};
    std::string _firebaseName;
    engine::Log::ListenerId _logListener = 0;

    static inline bool _hasInitAfData = false;
    static inline bool _afDataHasSuccessCallback = false;
    static inline AfData _afData;
    static inline std::vector<std::function<void(const AfData&)>> _onAfDataCallback;
    static inline engine::Json _afDic;
    static inline std::vector<std::function<void(const engine::Json&)>> _onAfDicCallback;
    static inline int _lastLoadTime = 0;
    static inline bool _hasSampleInit = false;
};

}  // namespace game
