/*
 * Starts the ad SDK and runs the game's banner, interstitial and rewarded ads through it. Init
 * configures the SDK, and its success report leads to OnInitSuccess, which attaches the listeners,
 * requests the first loads and sets the flags that the show methods check. A show request stores
 * its callback, and the SDK's later reports come back through the listeners to the On methods,
 * which mute or restore the game audio and call that callback. Interstitials also pass a cooldown,
 * and banners a level and screen rule.
 */
#include "platform/ads/AdMgr.h"

#include <memory>
#include <stdexcept>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Time.h"
#include "platform/ads/AdDefine.h"
#include "platform/ads/AdListeners.h"
#include "platform/ads/PelloxAd.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"

namespace game {
namespace {

using ADSDKv3::PelloxAd;

// Turns an empty attribution string into an absent value, which is how the SDK settings receive
// it.
std::optional<std::string> NonEmpty(const std::string& s) {
    return s.empty() ? std::nullopt : std::optional<std::string>(s);
}

}  // namespace

AdMgr::AdMgr() {
    _adShowIdDict.reserve(10);
}

AdMgr* AdMgr::Create(bool isDebug, engine::DateTime installTime) {
    // Deletes any earlier manager, so pointers kept from a former Create are no longer valid.
    Release();
    Inst = new AdMgr();
    Inst->Init(isDebug, installTime);
    return Inst;
}

void AdMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void AdMgr::Init(bool isDebug, engine::DateTime installTime) {
    PelloxAd* ad = PelloxAd::Get();
    if (!ad) {
        D::Error("[AdMgr] No scene to start the ad SDK in");
        return;
    }
    ad->SetMuteAd(true);
    AnalyzeMgr::AfData afData = AnalyzeMgr::GetAfData();
    ADSDKv3::PelloxAdSettings settings;
    settings.SetDebug(isDebug)
        .SetShowLog(isDebug)
        .SetTestMode(isDebug)
        .SetInstallTime(installTime)
        .SetEventListener(std::make_shared<AdEventListener>())
        .SetInitListener(std::make_shared<AdInitListener>(
            [] {
                // Inst is looked up when the report arrives, because the manager may have been
                // released or replaced by then.
                if (Inst) Inst->OnInitSuccess();
            },
            nullptr))
        .SetProductionId(PlatformDefine::ProductionId())
        .SetAppStoreUrl(PlatformDefine::AppStoreUrl(), PlatformDefine::AppId())
        .SetMediaSource(NonEmpty(afData.MediaSource))
        .SetCampaignId(NonEmpty(afData.CampaignId))
        .SetUuid(AnalyzeMgr::GetUuid());
    // When the start is skipped, no success report sets the _hasInit flags: interstitial and
    // banner requests then do nothing, and a rewarded request ends at once with Close.
    if (!AdDefine::IsAnrHighDevice(DeviceDefine::GetDeviceModel())) {
        try {
            ad->Init(settings);
        } catch (const std::invalid_argument& e) {
            // A bad production id setting: the game runs on without ads rather than stopping its start.
            D::Error("[AdMgr] Init failed, error: {0}", e.what());
        }
    }
    // Attribution can arrive after the settings were built, so it is sent again here. The lambda
    // captures nothing and fetches the SDK object anew.
    AnalyzeMgr::GetAfDataAsync([](const AnalyzeMgr::AfData& data) {
        if (PelloxAd* sdk = PelloxAd::Get())
            sdk->RequestForCampaign(NonEmpty(data.MediaSource), NonEmpty(data.CampaignId), NonEmpty(data.AfStatus));
    });
}

void AdMgr::OnInitSuccess() {
    PelloxAd* ad = PelloxAd::Get();
    if (!ad) return;
    ad->SetBannerSize(PlacementBanner, BannerSize);
    ad->Load(PlacementBanner);
    // This flag means that the load was requested, not that an ad is ready.
    _hasInitBanner = true;

    // The SDK may report after the manager is gone.
    auto toManager = [](void (AdMgr::*method)()) {
        return [method] {
            if (Inst) (Inst->*method)();
        };
    };
    // The listener is attached before Load so that a report made during the load has somewhere to
    // go.
    ad->SetADListener(PlacementInterstitial, std::make_shared<AdPlacementListener>(AdPlacementListener::Actions{
                                                 .onShow = toManager(&AdMgr::OnInterShow),
                                                 .onComplete = {},
                                                 .onClose = toManager(&AdMgr::OnInterClose),
                                                 .onError = toManager(&AdMgr::OnInterError),
                                             }));
    ad->Load(PlacementInterstitial);
    _hasInitInter = true;

    ad->SetADListener(PlacementReward, std::make_shared<AdPlacementListener>(AdPlacementListener::Actions{
                                           .onShow = toManager(&AdMgr::OnRewardShow),
                                           .onComplete = toManager(&AdMgr::OnRewardComplete),
                                           .onClose = toManager(&AdMgr::OnRewardClose),
                                           .onError = toManager(&AdMgr::OnRewardError),
                                       }));
    ad->Load(PlacementReward);
    _hasInitReward = true;
}

void AdMgr::RefreshShowId(const std::string& position) {
    _adShowIdDict[position] = PelloxAd::CreateAdShowId();
}

// Looks up without inserting, so asking for an unknown position does not create an id for it.
std::string AdMgr::GetShowId(const std::string& position) const {
    auto it = _adShowIdDict.find(position);
    return it == _adShowIdDict.end() ? std::string(InvalidShowId) : it->second;
}

void AdMgr::RemoveShowId(const std::string& position) {
    _adShowIdDict.erase(position);
}

void AdMgr::IsReady(const std::string& placement, const std::string& position, BoolCallback callback) {
    // Without an SDK object the callback is not called at all, so a caller must not wait on it.
    if (PelloxAd* ad = PelloxAd::Get()) ad->IsReady(placement, position, GetShowId(position), std::move(callback));
}

void AdMgr::IsValid(const std::string& placement, const std::string& position, BoolCallback callback) {
    if (PelloxAd* ad = PelloxAd::Get()) ad->IsValid(placement, position, std::move(callback));
}

float AdMgr::RealTime() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

int AdMgr::MainLevelIndex() {
    return StoreRoot::Inst && StoreRoot::Inst->Play ? StoreRoot::Inst->Play->LevelIndex : 1;
}

bool AdMgr::IsInterTimeValid(const std::string& position) {
    // OnInterShow copies this value, so the last position checked before the ad appears decides
    // whether closing it restarts the cooldown.
    _interTimeValidPosition = position;
    if (position == PositionBackApp) return true;
    // After a close at 300 seconds, 419 is refused and 420 passes. The starting value of -120 lets
    // a first request at 0 pass.
    return RealTime() - _lastInterShowTime >= InterCooldownSeconds;
}

bool AdMgr::IsCanShowInterstitial(int levelOffset) {
    bool timeValid = IsInterTimeValid(PositionLevelEnd);  // always run: it records the position
    // With an offset of 0, level 10 is refused and level 11 passes; an offset of 1 lets level 10
    // through.
    return timeValid && MainLevelIndex() + levelOffset > InterMinLevel;
}

AdState AdMgr::IsInterShow(const std::string& position) {
    if (!_isInterAllowed) return AdState::NotAllowed;
    return IsInterTimeValid(position) ? AdState::Success : AdState::HasCooldown;
}

// A refused request drops the callback without calling it, unlike a rewarded request, which
// reports Close.
void AdMgr::ShowInterDirect(const std::string& position, ShowCallback callback) {
    if (_isInterAllowed && IsInterTimeValid(position)) ShowInterInternal(position, std::move(callback));
}

void AdMgr::ShowInterInternal(const std::string& position, ShowCallback callback) {
    if (!_hasInitInter) return;
    PelloxAd* ad = PelloxAd::Get();
    if (!ad) return;
    // BeforeShow has to be reported before the move below, which may leave the parameter empty.
    // The callback is stored before Show so that a report made during that call finds it.
    if (callback) callback(AdShowType::BeforeShow);
    _onInterCallback = std::move(callback);
    ad->Show(PlacementInterstitial, position, GetShowId(position));
    // An id serves one show. Unless RefreshShowId runs again for this position, the next show
    // carries invalid_show_id.
    RemoveShowId(position);
}

void AdMgr::OnInterShow() {
    _interTimePosition = _interTimeValidPosition;
    MuteGameAudio(true);
    // Runs a copy, so a callback that starts another show can replace _onInterCallback without
    // destroying the function being run.
    if (auto cb = _onInterCallback) cb(AdShowType::Show);
}

void AdMgr::OnInterClose() {
    // The cooldown runs from the close, not from the show, and a back_app interstitial leaves it
    // untouched.
    if (_interTimePosition != PositionBackApp) {
        _lastInterShowTime = RealTime();
        _levelCount = 0;
    }
    MuteGameAudio(false);
    if (auto cb = _onInterCallback) cb(AdShowType::Close);
}

void AdMgr::ShowRewardDirect(const std::string& position, ShowCallback callback) {
    if (!_isRewardAllowed) {
        if (callback) callback(AdShowType::Close);
        return;
    }
    ShowRewardInternal(position, std::move(callback));
}

void AdMgr::ShowRewardInternal(const std::string& position, ShowCallback callback) {
    PelloxAd* ad = _hasInitReward ? PelloxAd::Get() : nullptr;
    if (!ad) {
        if (callback) callback(AdShowType::Close);
        return;
    }
    if (callback) callback(AdShowType::BeforeShow);
    _onRewardCallback = std::move(callback);
    // Both flags are set before Show, so an error reported during that call already counts as a
    // failed show and ends it.
    _rewardShowing = true;
    _rewardShown = false;
    ad->Show(PlacementReward, position, GetShowId(position));
    RemoveShowId(position);
}

void AdMgr::OnRewardShow() {
    // A show report with no request pending must not mark a later request as shown.
    if (_rewardShowing) _rewardShown = true;
    MuteGameAudio(true);
    if (auto cb = _onRewardCallback) cb(AdShowType::Show);
}

void AdMgr::OnRewardComplete() {
    // Complete does not end the show: the callback stays stored so that it can still hear Close.
    if (auto cb = _onRewardCallback) cb(AdShowType::Complete);
}

void AdMgr::OnRewardClose() {
    MuteGameAudio(false);
    EndRewardShow();
}

void AdMgr::OnRewardError() {
    // The SDK reports load failures on the same listener; only a show that never appeared has failed.
    if (_rewardShowing && !_rewardShown) EndRewardShow();
}

// State is cleared before the callback runs, so the callback may start a new rewarded show without
// having its flags wiped. A repeated close report finds no callback and reports nothing.
void AdMgr::EndRewardShow() {
    ShowCallback cb = std::move(_onRewardCallback);
    _onRewardCallback = nullptr;
    _rewardShowing = false;
    _rewardShown = false;
    if (cb) cb(AdShowType::Close);
}

void AdMgr::MuteGameAudio(bool mute) {
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr) GameMgr::Inst->SoundMgr->LogicMuteMusic(mute);
}

bool AdMgr::IsBannerRule() {
    // Level 6 gets no banner and level 7 is the first that can. Without the data managers the
    // screen counts as Home, which also means no banner.
    if (MainLevelIndex() <= BannerMinLevel) return false;
    GameScr scr = GameScr::Home;
    if (GameMgr::Inst && GameMgr::Inst->DataMgr && GameMgr::Inst->DataMgr->CommonDataMgr)
        scr = GameMgr::Inst->DataMgr->CommonDataMgr->CurrentGameScr;
    return scr == GameScr::Play || scr == GameScr::JourneyPlay;
}

AdState AdMgr::IsBannerShow() const {
    if (!_isBannerAllowed) return AdState::NotAllowed;
    return IsBannerRule() ? AdState::Success : AdState::Logic;
}

void AdMgr::SetBannerAllowed(bool allowed) {
    _isBannerAllowed = allowed;
    RefreshBannerState();
}

void AdMgr::RefreshBannerState() {
    if (_isBannerAllowed && IsBannerRule())
        ShowBanner();
    else
        HideBanner();
}

void AdMgr::ShowBanner() {
    // The conditions are tested again because ShowBanner can also be called directly, not only
    // through RefreshBannerState.
    if (!_isBannerAllowed || !IsBannerRule() || !_hasInitBanner) return;
    if (PelloxAd* ad = PelloxAd::Get())
        ad->ShowBannerAD(PlacementBanner, PlacementBanner, ADSDKv3::BannerPosition::BOTTOM, 0, true, "");
}

void AdMgr::HideBanner() {
    if (!_hasInitBanner) return;
    if (PelloxAd* ad = PelloxAd::Get()) ad->HideBanner(PlacementBanner);
}

}  // namespace game
