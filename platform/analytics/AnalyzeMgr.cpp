/*
 * Turns typed calls from the game into event records and hands them to GameAnalytics, and brings
 * up the social, crash-report and attribution SDKs behind the one AnalyzeMgr instance. The typed
 * senders fill a record, adding level and coin values from the store and data managers where
 * needed, then pass it to Send. The senders are static and initialise the analytics package on
 * demand, so they work before Create. Attribution is held in static fields and reaches waiting
 * callers when the SDK delivers it. The instance itself holds only the crash-report state and the
 * log hook.
 */
#include "platform/analytics/AnalyzeMgr.h"

#include <algorithm>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/io/Json.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AFConversionDataListener.h"
#include "platform/analytics/AnalyticsEngineHelper.h"
#include "platform/analytics/CrashReports.h"
#include "platform/analytics/SocialSdk.h"
#include "platform/ids/NelvarMgr.h"

namespace game {

using namespace Platform::Analyze;

namespace {
// Common exit of the typed senders. Initialising here means a record sent before Create still
// finds the package started.
void Send(const IAnalyticsBundle& record) {
    AnalyzeMgr::SampleInit();
    GameAnalytics::SendEvent(&record, AnalyticsPlatform::Default);
}
}  // namespace

// Inst is assigned before Init runs, so code reached during start-up already sees the instance.
// Later calls return it without starting the SDKs again.
AnalyzeMgr* AnalyzeMgr::Create() {
    if (!Inst) {
        Inst = new AnalyzeMgr();
        Inst->Init();
    }
    return Inst;
}

void AnalyzeMgr::Release() {
    // The crash check's completion may still be running on its thread with this instance.
    CrashReports::WaitForChecks();
    // The log listener captures this instance, so it has to be gone before the delete. Id 0 stands
    // for no listener registered.
    if (Inst && Inst->_logListener) engine::Log::RemoveListener(Inst->_logListener);
    delete Inst;
    Inst = nullptr;
}

void AnalyzeMgr::Init() {
    SampleInit();
    InitSocialSdk();
    InitCrashReports();
    // The device id is handed over only if NelvarMgr exists by now, so it has to be created before
    // this class. The callback captures nothing and therefore does not depend on how long this
    // instance lives.
    if (NelvarMgr::Inst) NelvarMgr::Inst->GetNelvarAsync([](const std::string& id) { GameAnalytics::SetNELVAR(id); });
    InitAfData();
    _logListener =
        engine::Log::AddListener([this](std::string_view condition, std::string_view stackTrace,
                                        engine::LogLevel type) { OnReceiveLogMessage(condition, stackTrace, type); });
}

void AnalyzeMgr::InitSocialSdk() {
    // Shared by both paths below: run directly when the SDK is already up, otherwise copied into
    // the completion, which may run after this function has returned.
    auto activate = [] {
        SocialSdk::ActivateApp();
        SocialSdk::SetAdvertiserTrackingEnabled(true);
    };
    if (SocialSdk::IsInitialized()) {
        activate();
        return;
    }
    SocialSdk::Init(
        [activate] {
            if (SocialSdk::IsInitialized())
                activate();
            else
                D::Error("[AnalyzeMgr] Failed to Initialize the Facebook SDK");
        },
        [](bool /*isGameShown*/) {});
}

void AnalyzeMgr::InitCrashReports() {
    _isFirebaseInited.store(false, std::memory_order_release);
    CrashReports::CheckAndFixDependenciesAsync([this](int status) {
        // On the SDK's thread: any other status leaves the reports off, silently.
        if (status != CrashReports::DependencyStatusAvailable) return;
        // The name is written before the release store. A thread that sees true through the
        // acquire load in IsFirebaseInited therefore also sees the finished string; swapping the
        // two lines would lose that.
        _firebaseName = CrashReports::DefaultAppName();
        _isFirebaseInited.store(true, std::memory_order_release);
        SampleInit();
        CrashReports::SetUserId(GameAnalytics::GetUUID());
    });
}

void AnalyzeMgr::OnReceiveLogMessage(std::string_view condition, std::string_view stackTrace, engine::LogLevel type) {
    // Only the Error level passes. Lines logged before the dependency check succeeds are dropped,
    // not queued.
    if (type != engine::LogLevel::Error || !IsFirebaseInited()) return;
    try {
        // Both views are copied into one string, so condition "boom" with stack "main" is reported
        // as "Msg:boom,Stack:main".
        CrashReports::LogException("Msg:" + std::string(condition) + ",Stack:" + std::string(stackTrace));
    } catch (const std::exception&) {
        // A report that cannot be made must not take the game down with it.
    }
}

void AnalyzeMgr::SetCrashlyticsUserId() {
    SampleInit();
    CrashReports::SetUserId(GameAnalytics::GetUUID());
}

void AnalyzeMgr::SampleInit() {
    if (_hasSampleInit) return;
    // Set before Init, so a nested call made while the package starts returns at once instead of
    // starting it a second time.
    _hasSampleInit = true;
    GameAnalytics::Init(AnalyticsSettings().SetDebug(false).EnableExceptionWhenError(true));
}

std::string AnalyzeMgr::GetUuid() {
    SampleInit();
    return GameAnalytics::GetUUID();
}

// A null pointer or a JSON value that is not an object gives a record with empty fields, so
// callers need no check of their own.
AnalyzeMgr::AfData AnalyzeMgr::MakeAfData(const engine::Json* dic) {
    AfData data;
    if (!dic || !dic->is_object()) return data;
    auto text = [&](const char* key) {
        auto it = dic->find(key);
        return it != dic->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    data.AfStatus = text("af_status");
    data.MediaSource = text("media_source");
    // The presence of campaign_id decides, not its type. With {"campaign_id": 7, "af_c_id": "x"}
    // the result is empty, because the key exists but is not text; "x" is used only when
    // campaign_id is absent.
    data.CampaignId = dic->contains("campaign_id") ? text("campaign_id") : text("af_c_id");
    return data;
}

void AnalyzeMgr::InitAfData() {
    if (_hasInitAfData) return;
    _hasInitAfData = true;
    SampleInit();
    const auto& saved = AFConversionDataListener::GetData();
    // Saved data is loaded before the listener is set, because the listener may deliver at once
    // and its newer answer must not be overwritten. Loading it does not set
    // _afDataHasSuccessCallback, so GetAfData can return saved values while the async getters
    // still wait for a delivery.
    _afData = MakeAfData(saved ? &*saved : nullptr);
    _afDic = saved ? *saved : engine::Json(nullptr);
    // Replays what the SDK already sent, so this may arrive at once.
    AFConversionDataListener::SetListener(&AnalyzeMgr::OnAfDataSuccess, &AnalyzeMgr::OnAfDataFail);
}

void AnalyzeMgr::OnAfDataSuccess(const engine::Json& dic) {
    _afData = MakeAfData(&dic);
    _afDic = dic;
    // Marked first, so a callback that asks again is answered at once instead of waiting for a second answer.
    _afDataHasSuccessCallback = true;
    // The lists are moved to locals so that each waiting callback runs once, and so that a
    // callback calling back into this class cannot change the list being walked. A moved-from
    // vector has no guaranteed content, hence the explicit clear. A second delivery replaces the
    // data but finds no old callbacks to repeat.
    auto records = std::move(_onAfDataCallback);
    auto dictionaries = std::move(_onAfDicCallback);
    _onAfDataCallback.clear();
    _onAfDicCallback.clear();
    for (auto& callback : records) callback(_afData);
    for (auto& callback : dictionaries) callback(_afDic);
}

// Returns a copy of what is known now without waiting: delivered data, else saved data, else empty
// fields.
AnalyzeMgr::AfData AnalyzeMgr::GetAfData() {
    InitAfData();
    return _afData;
}

// An empty callback still starts the attribution set-up but is not queued, since calling an empty
// std::function throws. A failed conversion leaves the queue untouched, so a waiting callback runs
// only on a later success.
void AnalyzeMgr::GetAfDataAsync(std::function<void(const AfData&)> callback) {
    InitAfData();
    if (!callback) return;
    if (_afDataHasSuccessCallback)
        callback(_afData);
    else
        _onAfDataCallback.push_back(std::move(callback));
}

void AnalyzeMgr::GetAfDicAsync(std::function<void(const engine::Json&)> callback) {
    InitAfData();
    if (!callback) return;
    if (_afDataHasSuccessCallback)
        callback(_afDic);
    else
        _onAfDicCallback.push_back(std::move(callback));
}

void AnalyzeMgr::SendScrShow(const ScrShow::ScrNameEnum& name, const ScrShow::SourceEnum& source) {
    ScrShow r;
    r.ScrName = name;
    r.Source = source;
    Send(r);
}

void AnalyzeMgr::SendDlgShow(const DlgShow::DlgNameEnum& dlgName, const DlgShow::SourceEnum& source,
                             const DlgShow::TimingEnum& timing) {
    DlgShow r;
    r.DlgName = dlgName;
    r.Source = source;
    r.Timing = timing;
    Send(r);
}

void AnalyzeMgr::SendBtnClick(const BtnClick::BtnNameEnum& btnName, const BtnClick::SourceEnum& source) {
    BtnClick r;
    r.BtnName = btnName;
    r.Source = source;
    Send(r);
}

// Variant for buttons tied to an ad. Placement is filled only for the reward type; for other types
// it keeps the record's default.
void AnalyzeMgr::SendBtnClick(const BtnClick::BtnNameEnum& btnName, const BtnClick::SourceEnum& source,
                              const std::string& adShowId, const BtnClick::PlacementTypeEnum& placementType,
                              const BtnClick::PositionEnum& position) {
    BtnClick r;
    r.BtnName = btnName;
    r.Source = source;
    r.AdShowId = adShowId;
    r.PlacementType = placementType;
    r.Position = position;
    if (placementType == BtnClick::PlacementTypeEnum::PlacementTypeReward)
        r.Placement = BtnClick::PlacementEnum::PlacementReward;
    Send(r);
}

void AnalyzeMgr::SendWordRecord(const std::string& word, const std::string& feedbackType) {
    Platform::Analyze::WordRecord r;
    r.Word = word;
    r.Feedback = feedbackType;
    Send(r);
}

void AnalyzeMgr::SendRateRecord(const std::string& feedBack) {
    Platform::Analyze::RateRecord r;
    // The limit is counted with the utf16 helpers, not with std::string's byte size. A text of
    // length 130 is cut to its first 100; one of exactly 100 goes out whole.
    r.Feedback = engine::utf16::Length(feedBack) > 100 ? engine::utf16::Substring(feedBack, 0, 100) : feedBack;
    Send(r);
}

void AnalyzeMgr::SendDurodFeedback(const DurodFeedback::TypeEnum& type, const DurodFeedback::SourceEnum& source) {
    DurodFeedback r;
    r.Type = type;
    r.Source = source;
    Send(r);
}

void AnalyzeMgr::SendEventDlgShow(const EventDlgShow::DlgNameEnum& dlgName, const EventDlgShow::SourceEnum& source) {
    EventDlgShow r;
    r.DlgName = dlgName;
    r.Source = source;
    Send(r);
}

void AnalyzeMgr::SendEventBtnClick(const EventBtnClick::BtnNameEnum& btnName, const EventBtnClick::SourceEnum& source) {
    EventBtnClick r;
    r.BtnName = btnName;
    r.Source = source;
    Send(r);
}

void AnalyzeMgr::SendPerfMonitor(int totalTime, const PerfMonitor::StepEnum& step) {
    PerfMonitor r;
    r.Type = PerfMonitor::TypeEnum::TypeAppStart;
    r.Step = step;
    // Totals of 1200 and then 1900 give costs of 1200 and 700, as _lastLoadTime starts at 0.
    // Totals must not go down between calls, or the cost turns negative.
    r.CostTime = totalTime - _lastLoadTime;
    r.TotalTime = totalTime;
    EnvDataMgr* env = GameMgr::Inst ? GameMgr::Inst->EnvDataMgr() : nullptr;
    // Without environment data the session counts as the first.
    bool first = !env || env->IsFirstSession;
    r.FirstSes = first ? PerfMonitor::FirstSesEnum::FirstSesTrue : PerfMonitor::FirstSesEnum::FirstSesFalse;
    Send(r);
    // Moved on only after CostTime has been worked out, as that needs the previous total.
    _lastLoadTime = totalTime;
}

namespace {
// Gives 0 while the play store is not there, so senders can call it at any stage of start-up.
int MainLevel() {
    return StoreRoot::Inst && StoreRoot::Inst->Play ? StoreRoot::Inst->Play->LevelIndex : 0;
}
// Empty when either the play store or the level's config is missing.
std::string MainLevelId() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Play) return {};
    const auto& config = Store().Play->RestoreData.Config;
    return config ? config->id : std::string();
}
// The finished level's counts, the same for both kinds of restore record.
template <class Restore>
void FillClearCounts(LevelClearRecord& r, const Restore& restore) {
    // A template because the two restore records are separate types sharing these field names; a
    // field renamed in one must be renamed in the other. Source and CurLevel are left to the
    // caller.
    r.ExtraWordNum = std::to_string(restore.ExtraProgress.size());
    // The cast cuts off rather than rounds: a Time of 12.3456 is sent as "12345".
    r.PassTime = std::to_string(static_cast<int>(restore.Time * 1000));
    r.HintNum = std::to_string(restore.HintCount);
    r.RefreshNum = std::to_string(restore.RefreshCount);
    r.FireworkNum = std::to_string(restore.FireworkCount);
    r.WrongNum = std::to_string(restore.WrongCount);
    r.MaxComboNum = std::to_string(restore.MaxComboCount);
    r.LevelId = restore.Config ? restore.Config->id : std::string();
}

int CoinsHeld() {
    return StoreRoot::Inst && StoreRoot::Inst->Props ? StoreRoot::Inst->Props->CoinNum : 0;
}
// A borrowed pointer that DataMgr owns. It is null until the journey data exists, and the helpers
// below turn that into an empty string.
JourneyDataMgr* JourneyMgr() {
    return DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
}
std::string JourneyLevel() {
    return JourneyMgr() ? JourneyMgr()->GetLevelString() : std::string();
}
std::string JourneyLastLevel() {
    return JourneyMgr() ? JourneyMgr()->GetLastLevelString() : std::string();
}
std::string JourneyLevelId() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Journey) return {};
    const auto& config = Store().Journey->RestoreData.Config;
    return config ? config->id : std::string();
}
// Falls back to Home when the common data is missing, which makes SendCoinChange report the main
// level.
GameScr CurrentScr() {
    return DataMgr::Inst && DataMgr::Inst->CommonDataMgr ? DataMgr::Inst->CommonDataMgr->CurrentGameScr : GameScr::Home;
}
}  // namespace

void AnalyzeMgr::SendCoinChange(const std::string& coinChange, const CoinsChange::SourceEnum& source, int coin,
                                int hint, int firework, int /*paperPlane*/, const std::string& /*orderId*/) {
    if (coinChange.empty()) return;
    CoinsChange r;
    r.ChangeNum = coinChange;
    r.Source = source;
    // The balance is read from the store at the time of the call, so whether it includes this
    // change depends on when the caller updates the store.
    r.CurCurrency = std::to_string(CoinsHeld());
    r.CoinNum = std::to_string(coin);
    r.HintNum = std::to_string(hint);
    r.FireworkNum = std::to_string(firework);
    // The screen decides which level is reported. There is no default case, so a new GameScr value
    // needs its own case or CurLevel keeps the record's default.
    switch (CurrentScr()) {
        case GameScr::PlayFinish:
            // On the finish screen the index already points to the next level: with LevelIndex 8
            // the level reported is 7.
            r.CurLevel = std::to_string(MainLevel() - 1);
            break;
        case GameScr::Home:
        case GameScr::Play:
            r.CurLevel = std::to_string(MainLevel());
            break;
        case GameScr::Journey:
            r.CurLevel = JourneyLastLevel();
            break;
        case GameScr::JourneyPlay:
            r.CurLevel = JourneyLevel();
            break;
    }
    r.LevelId = MainLevelId();
    Send(r);
}

void AnalyzeMgr::SendPropUse(PropsType propsType, const PropUse::SourceEnum& source, int curRemainAnswers, int left,
                             const std::string& stuckTime) {
    PropUse r;
    r.Source = source;
    // Shuffle is reported under the name Refresh. A prop type without a case here is still sent,
    // named "none".
    switch (propsType) {
        case PropsType::Shuffle:
            r.PropName = PropUse::PropNameEnum::PropNameRefresh;
            break;
        case PropsType::Firework:
            r.PropName = PropUse::PropNameEnum::PropNameFirework;
            break;
        case PropsType::Hint:
            r.PropName = PropUse::PropNameEnum::PropNameHint;
            break;
        default:
            r.PropName = PropUse::PropNameEnum("none");
            break;
    }
    r.PropLeft = left;
    r.CurCurrency = std::to_string(CoinsHeld());
    r.CurRemainAnswers = std::to_string(curRemainAnswers);
    r.StuckTime = stuckTime;
    // The source, not the current screen, selects the level fields. With a source outside these
    // branches, CurLevel and LevelId keep their defaults.
    if (source == PropUse::SourceEnum::SourceMgScr) {
        r.CurLevel = std::to_string(MainLevel());
        r.LevelId = MainLevelId();
    } else if (source == PropUse::SourceEnum::SourceJourneyCrumbs ||
               source == PropUse::SourceEnum::SourceJourneyInitials) {
        // The journey level text comes from the data manager and the id from the journey store, so
        // either can be empty without the other.
        r.CurLevel = JourneyLevel();
        r.LevelId = JourneyLevelId();
    }
    Send(r);
}

void AnalyzeMgr::SendMainPlayLevelClearRecord() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Play) return;
    const auto& restore = Store().Play->RestoreData;
    LevelClearRecord r;
    r.Source = LevelClearRecord::SourceEnum::SourceMgScr;
    // Only the number is stepped back; the id and the counts come straight from RestoreData. Call
    // this after the level index has moved on but while RestoreData still describes the finished
    // level.
    r.CurLevel = std::to_string(MainLevel() - 1);
    FillClearCounts(r, restore);
    Send(r);
}

void AnalyzeMgr::SendJourneyPlayLevelClearRecord() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Journey) return;
    const JourneyRestoreData& restore = Store().Journey->RestoreData;
    LevelClearRecord r;
    // IsJourneyInitials is also false when there is no journey manager, so the record then goes
    // out under the Crumbs source.
    r.Source = IsJourneyInitials() ? LevelClearRecord::SourceEnum::SourceJourneyInitials
                                   : LevelClearRecord::SourceEnum::SourceJourneyCrumbs;
    r.CurLevel = JourneyLastLevel();
    FillClearCounts(r, restore);
    Send(r);
}

bool AnalyzeMgr::IsJourneyInitials() {
    return JourneyMgr() && JourneyMgr()->CurrentJourneyType() == JourneyType::Initials;
}

void AnalyzeMgr::SendGameBtnClick(const GameBtnClick::BtnNameEnum& btnName, const GameBtnClick::SourceEnum& source) {
    GameBtnClick r;
    r.BtnName = btnName;
    r.Source = source;
    // The result dialog appears once the index has moved on, hence the minus one; the main play
    // screen uses the index as it stands. Other sources leave CurLevel at its default.
    if (source == GameBtnClick::SourceEnum::SourceLevelResultDlg)
        r.CurLevel = std::to_string(MainLevel() - 1);
    else if (source == GameBtnClick::SourceEnum::SourceMgScr)
        r.CurLevel = std::to_string(MainLevel());
    r.LevelId = MainLevelId();
    Send(r);
}

void AnalyzeMgr::SendTotalLevelDravikEvent() {
    if (!LocaleMgr::IsInUs()) return;
    if (!StoreRoot::Inst || !StoreRoot::Inst->Common || !StoreRoot::Inst->Analyze) return;
    const int days = Store().Common->PlayDays;
    const int levels = Store().Analyze->TotalLevelFinished;
    constexpr int kMilestones[] = {10, 15, 20, 30, 40, 50};
    // The count must match a milestone exactly, so this has to be called at each new total: going
    // from 19 straight to 21 would skip 20. Nothing here remembers what was sent, so calling again
    // at the same total sends again.
    if (std::find(std::begin(kMilestones), std::end(kMilestones), levels) == std::end(kMilestones)) return;
    // The two windows overlap. At 20 levels, PlayDays 2 sends both dravik_3d_levelpass_20_us and
    // dravik_7d_levelpass_20_us, PlayDays 5 sends only the second, and PlayDays 7 sends neither.
    if (days < 3) SendEvent(fmt::format("dravik_3d_levelpass_{}_us", levels), {}, AnalyticsPlatform::All);
    if (days <= 6) SendEvent(fmt::format("dravik_7d_levelpass_{}_us", levels), {}, AnalyticsPlatform::All);
}

void AnalyzeMgr::SendInterAdShowTiming(const std::string& positionId) {
    AdShowTiming r;
    // Without an ad manager the show id is empty and the record is still sent.
    r.AdShowId = AdMgr::Inst ? AdMgr::Inst->GetShowId(positionId) : std::string();
    r.Placement = AdShowTiming::PlacementEnum::PlacementInterstitial;
    r.PlacementType = AdShowTiming::PlacementTypeEnum::PlacementTypeInterstitial;
    // Position ids are compared exactly, including case. An unknown id is reported as "none"
    // rather than dropped, so a new placement needs a branch here to be told apart.
    if (positionId == "level_end")
        r.Position = AdShowTiming::PositionEnum::PositionLevelEnd;
    else if (positionId == "journey_crumbs_level_end")
        r.Position = AdShowTiming::PositionEnum::PositionJourneyCrumbsLevelEnd;
    else if (positionId == "journey_initials_level_end")
        r.Position = AdShowTiming::PositionEnum::PositionJourneyInitialsLevelEnd;
    else
        r.Position = AdShowTiming::PositionEnum("none");
    Send(r);
}

void AnalyzeMgr::SendRewardAdShowTiming(const std::string& positionId) {
    AdShowTiming r;
    r.AdShowId = AdMgr::Inst ? AdMgr::Inst->GetShowId(positionId) : std::string();
    r.Placement = AdShowTiming::PlacementEnum::PlacementReward;
    r.PlacementType = AdShowTiming::PlacementTypeEnum::PlacementTypeReward;
    // Same scheme as the interstitial sender, with its own set of ids: an interstitial id passed
    // here ends up as "none".
    if (positionId == "need_coins_reward")
        r.Position = AdShowTiming::PositionEnum::PositionNeedCoinsReward;
    else if (positionId == "shop_reward")
        r.Position = AdShowTiming::PositionEnum::PositionShopReward;
    else
        r.Position = AdShowTiming::PositionEnum("none");
    Send(r);
}

// For callers that build their own bundle or choose the platform; the typed senders go through
// Send with the default platform instead.
void AnalyzeMgr::SendEvent(const IAnalyticsBundle* bundle, AnalyticsPlatform platform) {
    SampleInit();
    GameAnalytics::SendEvent(bundle, platform);
}

void AnalyzeMgr::SendEvent(const std::string& eventName, const AnalyticsParams& args, AnalyticsPlatform platform) {
    SampleInit();
    GameAnalytics::SendEvent(eventName, args, platform);
}

// Adds nothing to SendEvent but the default platform.
void AnalyzeMgr::SendEventCheckDravik(const std::string& eventName, const AnalyticsParams& args) {
    SendEvent(eventName, args, AnalyticsPlatform::Default);
}

void AnalyzeMgr::SetUserProperty(const std::string& key, const std::string& value) {
    SampleInit();
    GameAnalytics::SetUserProperty(key, value);
}

void AnalyzeMgr::SetEventProperty(const std::string& key, const std::string& value) {
    SampleInit();
    GameAnalytics::SetEventProperty(key, value);
}

void AnalyzeMgr::ResetForTests() {
    // Comes first because it waits for the crash check, whose completion calls SampleInit and
    // could otherwise set _hasSampleInit again after it is cleared below.
    Release();
    AnalyticsEngineHelper::ResetForTests();
    _lastLoadTime = 0;
    _hasInitAfData = false;
    _afDataHasSuccessCallback = false;
    _afData = {};
    _onAfDataCallback.clear();
    _afDic = nullptr;
    _onAfDicCallback.clear();
    // Cleared together with the package's own reset, so the next sender initialises it afresh.
    _hasSampleInit = false;
    GameAnalytics::Reset();
}

}  // namespace game
