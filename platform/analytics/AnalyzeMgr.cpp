#include "platform/analytics/AnalyzeMgr.h"

#include "engine/base/Utf16.h"
#include "engine/io/Json.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"

namespace game {

using namespace Platform::Analyze;

namespace {
void Send(const IAnalyticsBundle& record) {
    AnalyzeMgr::SampleInit();
    GameAnalytics::SendEvent(&record, AnalyticsPlatform::Default);
}
}  // namespace

AnalyzeMgr* AnalyzeMgr::Create() {
    if (!Inst) {
        Inst = new AnalyzeMgr();
        Inst->Init();
    }
    return Inst;
}

void AnalyzeMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void AnalyzeMgr::Init() { SampleInit(); }

void AnalyzeMgr::SampleInit() {
    if (_hasSampleInit) return;
    _hasSampleInit = true;
    GameAnalytics::Init(AnalyticsSettings().SetDebug(false).EnableExceptionWhenError(true));
}

std::string AnalyzeMgr::GetUuid() {
    SampleInit();
    return GameAnalytics::GetUUID();
}

void AnalyzeMgr::InitAfData() {
    if (_hasInitAfData) return;
    _hasInitAfData = true;
    SampleInit();
    // The SDK keeps the last conversion data; a missing key or a value that is not text reads as empty.
    auto json = engine::JsonUtil::ParseBounded(GameAnalytics::GetAfConversionData(), {1u << 20, 16});
    if (!json || !json->is_object() || json->empty()) return;
    auto text = [&](const char* key) {
        auto it = json->find(key);
        return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    _afData.AfStatus = text("af_status");
    _afData.MediaSource = text("media_source");
    _afData.CampaignId = json->contains("campaign_id") ? text("campaign_id") : text("af_c_id");
    _afDic = *json;
    _afDataHasSuccessCallback = true;
}

AnalyzeMgr::AfData AnalyzeMgr::GetAfData() {
    InitAfData();
    return _afData;
}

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

void AnalyzeMgr::SendBtnClick(const BtnClick::BtnNameEnum& btnName, const BtnClick::SourceEnum& source,
                              const std::string& adShowId, const BtnClick::PlacementTypeEnum& placementType,
                              const BtnClick::PositionEnum& position) {
    BtnClick r;
    r.BtnName = btnName;
    r.Source = source;
    r.AdShowId = adShowId;
    r.PlacementType = placementType;
    r.Position = position;
    if (placementType == BtnClick::PlacementTypeEnum::PlacementTypeReward) r.Placement = BtnClick::PlacementEnum::PlacementReward;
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

void AnalyzeMgr::SendEventBtnClick(const EventBtnClick::BtnNameEnum& btnName,
                                   const EventBtnClick::SourceEnum& source) {
    EventBtnClick r;
    r.BtnName = btnName;
    r.Source = source;
    Send(r);
}

void AnalyzeMgr::SendPerfMonitor(int totalTime, const PerfMonitor::StepEnum& step) {
    PerfMonitor r;
    r.Type = PerfMonitor::TypeEnum::TypeAppStart;
    r.Step = step;
    r.CostTime = totalTime - _lastLoadTime;
    r.TotalTime = totalTime;
    bool first = IsFirstSessionProvider ? IsFirstSessionProvider() : true;
    r.FirstSes = first ? PerfMonitor::FirstSesEnum::FirstSesTrue : PerfMonitor::FirstSesEnum::FirstSesFalse;
    Send(r);
    _lastLoadTime = totalTime;
}

namespace {
int MainLevel() {
    return StoreRoot::Inst && StoreRoot::Inst->Play ? StoreRoot::Inst->Play->LevelIndex : 0;
}
std::string MainLevelId() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Play) return {};
    const auto& config = StoreRoot::Inst->Play->RestoreData.Config;
    return config ? config->id : std::string();
}
int CoinsHeld() {
    return StoreRoot::Inst && StoreRoot::Inst->Props ? StoreRoot::Inst->Props->CoinNum : 0;
}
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
    const auto& config = StoreRoot::Inst->Journey->RestoreData.Config;
    return config ? config->id : std::string();
}
GameScr CurrentScr() {
    return DataMgr::Inst && DataMgr::Inst->CommonDataMgr ? DataMgr::Inst->CommonDataMgr->CurrentGameScr
                                                         : GameScr::Home;
}
}  // namespace

void AnalyzeMgr::SendCoinChange(const std::string& coinChange, const CoinsChange::SourceEnum& source, int coin,
                                int hint, int firework, int /*paperPlane*/, const std::string& /*orderId*/) {
    if (coinChange.empty()) return;
    CoinsChange r;
    r.ChangeNum = coinChange;
    r.Source = source;
    r.CurCurrency = std::to_string(CoinsHeld());
    r.CoinNum = std::to_string(coin);
    r.HintNum = std::to_string(hint);
    r.FireworkNum = std::to_string(firework);
    switch (CurrentScr()) {
        case GameScr::PlayFinish: r.CurLevel = std::to_string(MainLevel() - 1); break;
        case GameScr::Home:
        case GameScr::Play: r.CurLevel = std::to_string(MainLevel()); break;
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
    switch (propsType) {
        case PropsType::Shuffle: r.PropName = PropUse::PropNameEnum::PropNameRefresh; break;
        case PropsType::Firework: r.PropName = PropUse::PropNameEnum::PropNameFirework; break;
        case PropsType::Hint: r.PropName = PropUse::PropNameEnum::PropNameHint; break;
        default: r.PropName = PropUse::PropNameEnum("none"); break;
    }
    r.PropLeft = left;
    r.CurCurrency = std::to_string(CoinsHeld());
    r.CurRemainAnswers = std::to_string(curRemainAnswers);
    r.StuckTime = stuckTime;
    if (source == PropUse::SourceEnum::SourceMgScr) {
        r.CurLevel = std::to_string(MainLevel());
        r.LevelId = MainLevelId();
    } else if (source == PropUse::SourceEnum::SourceJourneyCrumbs ||
               source == PropUse::SourceEnum::SourceJourneyInitials) {
        r.CurLevel = JourneyLevel();
        r.LevelId = JourneyLevelId();
    }
    Send(r);
}

void AnalyzeMgr::SendMainPlayLevelClearRecord() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Play) return;
    const auto& restore = StoreRoot::Inst->Play->RestoreData;
    LevelClearRecord r;
    r.Source = LevelClearRecord::SourceEnum::SourceMgScr;
    r.CurLevel = std::to_string(MainLevel() - 1);
    r.ExtraWordNum = std::to_string(restore.ExtraProgress.size());
    r.PassTime = std::to_string(static_cast<int>(restore.Time * 1000));
    r.HintNum = std::to_string(restore.HintCount);
    r.RefreshNum = std::to_string(restore.RefreshCount);
    r.FireworkNum = std::to_string(restore.FireworkCount);
    r.WrongNum = std::to_string(restore.WrongCount);
    r.MaxComboNum = std::to_string(restore.MaxComboCount);
    r.LevelId = restore.Config ? restore.Config->id : std::string();
    Send(r);
}

void AnalyzeMgr::SendJourneyPlayLevelClearRecord() {
    if (!StoreRoot::Inst || !StoreRoot::Inst->Journey) return;
    const auto& restore = StoreRoot::Inst->Journey->RestoreData;
    LevelClearRecord r;
    r.Source = IsJourneyInitials() ? LevelClearRecord::SourceEnum::SourceJourneyInitials
                                   : LevelClearRecord::SourceEnum::SourceJourneyCrumbs;
    r.CurLevel = JourneyLastLevel();
    r.ExtraWordNum = std::to_string(restore.ExtraProgress.size());
    r.PassTime = std::to_string(static_cast<int>(restore.Time * 1000));
    r.HintNum = std::to_string(restore.HintCount);
    r.RefreshNum = std::to_string(restore.RefreshCount);
    r.FireworkNum = std::to_string(restore.FireworkCount);
    r.WrongNum = std::to_string(restore.WrongCount);
    r.MaxComboNum = std::to_string(restore.MaxComboCount);
    r.LevelId = JourneyLevelId();
    Send(r);
}

bool AnalyzeMgr::IsJourneyInitials() {
    return JourneyMgr() && JourneyMgr()->CurrentJourneyType() == JourneyType::Initials;
}

void AnalyzeMgr::SendInterAdShowTiming(const std::string& positionId) {
    AdShowTiming r;
    r.AdShowId = ShowIdProvider ? ShowIdProvider(positionId) : std::string();
    r.Placement = AdShowTiming::PlacementEnum::PlacementInterstitial;
    r.PlacementType = AdShowTiming::PlacementTypeEnum::PlacementTypeInterstitial;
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
    r.AdShowId = ShowIdProvider ? ShowIdProvider(positionId) : std::string();
    r.Placement = AdShowTiming::PlacementEnum::PlacementReward;
    r.PlacementType = AdShowTiming::PlacementTypeEnum::PlacementTypeReward;
    if (positionId == "need_coins_reward")
        r.Position = AdShowTiming::PositionEnum::PositionNeedCoinsReward;
    else if (positionId == "shop_reward")
        r.Position = AdShowTiming::PositionEnum::PositionShopReward;
    else
        r.Position = AdShowTiming::PositionEnum("none");
    Send(r);
}

void AnalyzeMgr::SendEvent(const IAnalyticsBundle* bundle, AnalyticsPlatform platform) {
    SampleInit();
    GameAnalytics::SendEvent(bundle, platform);
}

void AnalyzeMgr::SendEvent(const std::string& eventName, const AnalyticsParams& args, AnalyticsPlatform platform) {
    SampleInit();
    GameAnalytics::SendEvent(eventName, args, platform);
}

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
    _lastLoadTime = 0;
    _hasInitAfData = false;
    _afDataHasSuccessCallback = false;
    _afData = {};
    _onAfDataCallback.clear();
    _afDic = nullptr;
    _onAfDicCallback.clear();
    _hasSampleInit = false;
    GameAnalytics::Reset();
    delete Inst;
    Inst = nullptr;
}

}  // namespace game
