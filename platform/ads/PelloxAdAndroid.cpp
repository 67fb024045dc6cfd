/*
 * Turns each facade call into a static call on the Android bridge class, with the arguments in the
 * order the device expects. Where a reply is due later, a receiver is first registered with
 * EventCallback and its object name is sent along, so the native side knows where to answer. Init
 * sends the settings one by one to a separate settings class and then starts the SDK. The campaign
 * values are remembered to avoid sending the same request twice.
 */
#include "platform/ads/PelloxAdAndroid.h"

#include "engine/native/NativeBridge.h"
#include "platform/ads/AdLog.h"
#include "platform/ads/EventCallback.h"

namespace game::ADSDKv3 {
namespace {

using engine::native::Args;
using engine::native::NativeBridge;
using engine::native::Value;

// For calls that take effect on the SDK itself or return a value; callers without a use for the
// result ignore it.
Value Bridge(const std::string& method, const Args& args = {}) {
    return NativeBridge::CallStatic(PelloxAdAndroid::BridgeClass, method, args);
}

// Goes to the settings class, which Init fills before it calls "init" on the bridge class.
void Settings(const std::string& method, const Args& args) {
    NativeBridge::CallStatic(PelloxAdAndroid::BridgeSettingsClass, method, args);
}

// An absent text travels as null, as it would to the device.
Value Text(const std::optional<std::string>& v) {
    return v ? Value(*v) : Value();
}

}  // namespace

void PelloxAdAndroid::SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) {
    // Null means "stop listening": the placement's receiver is removed along with its open
    // questions.
    if (!listener) {
        EventCallback::RemoveAdListener(placementId);
        return;
    }
    // The receiver is made before the native call, so its object already exists when the first
    // message is sent to that name.
    std::string name = EventCallback::GetAdListenerNotifyName(placementId, std::move(listener));
    Bridge("setADListener", {placementId, name});
}

void PelloxAdAndroid::SetAdImpressionListener(AdImpressionListener listener) {
    // An empty listener is ignored, so one set earlier stays in place.
    if (!listener) return;
    Bridge("setAdImpressionListener", {EventCallback::GetAdImpressionListenerNotifyName(std::move(listener))});
}

void PelloxAdAndroid::SetMuteAd(bool mute) {
    Bridge("setMuteAd", {mute});
}

void PelloxAdAndroid::Load(const std::string& placementId) {
    Bridge("load", {placementId});
}

void PelloxAdAndroid::SetBannerSize(const std::string& placementId, int size) {
    Bridge("setBannerSize", {placementId, size});
}

// The bridge value is read as a double and narrowed to float.
float PelloxAdAndroid::GetBannerSizePixel(const std::string& placementId) {
    return static_cast<float>(engine::native::AsDouble(Bridge("getBannerHeightPixel", {placementId})));
}

float PelloxAdAndroid::GetBannerOffsetPixel(const std::string& placementId) {
    return static_cast<float>(engine::native::AsDouble(Bridge("getBannerOffsetPixel", {placementId})));
}

void PelloxAdAndroid::IsValid(const std::string& placementId, const std::string& positionId, BoolCallback callback) {
    int id = 0;
    // Fills `id`, which the native side returns with its answer, as in "true 3", so that several
    // checks on one placement can be open together.
    std::string name = EventCallback::GetIsValidListenerNotifyName(placementId, std::move(callback), id);
    Bridge("isValid", {placementId, positionId, name, id});
}

void PelloxAdAndroid::IsReady(const std::string& placementId, const std::string& positionId,
                              const std::string& adShowId, BoolCallback callback) {
    int id = 0;
    // The id comes from the counter for ready checks, so it may equal the id of an open IsValid
    // question without mixing up the two.
    std::string name = EventCallback::GetIsReadyListenerNotifyName(placementId, std::move(callback), id);
    Bridge("isReady", {placementId, positionId, adShowId, name, id});
}

void PelloxAdAndroid::Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) {
    Bridge("show", {placementId, positionId, adShowId});
}

void PelloxAdAndroid::ShowBannerAD(const std::string& placementId, const std::string& positionId,
                                   BannerPosition position, int offset, bool relativeSafeArea,
                                   const std::string& bgColor) {
    // The device takes the position id after the two integers.
    Bridge("showBanner", {placementId, static_cast<int>(position), offset, positionId, relativeSafeArea, bgColor});
}

void PelloxAdAndroid::HideBanner(const std::string& placementId) {
    Bridge("hideBanner", {placementId});
}

void PelloxAdAndroid::RequestForCampaign(const std::optional<std::string>& mediaSource,
                                         const std::optional<std::string>& campaignId,
                                         const std::optional<std::string>& afStatus) {
    // Sends only when at least one of the three values changed. An absent value and an empty text
    // count as different, because optionals are compared.
    if (mediaSource == _mediaSource && campaignId == _campaignId && afStatus == _afStatus) return;
    _mediaSource = mediaSource;
    _campaignId = campaignId;
    _afStatus = afStatus;
    Bridge("requestForCampaign", {Text(mediaSource), Text(campaignId), Text(afStatus)});
}

void PelloxAdAndroid::ShowNetworkDebugger() {
    Bridge("showNetworkDebugger");
}

// Takes settings that PelloxAd::Init has already checked for a production id. All settings are
// sent before "init", so the SDK starts with the full set.
void PelloxAdAndroid::Init(const PelloxAdSettings& settings) {
    AdLog::isDebug = settings.IsShowLog();
    // Seeds the comparison in RequestForCampaign: a later request with the same three values sends
    // nothing, since the settings below already carry them.
    _campaignId = settings.GetCampaignId();
    _mediaSource = settings.GetMediaSource();
    _afStatus = settings.GetAfStatus();
    Settings("setProductionId", {Text(settings.GetProductionId())});
    Settings("setLocalDomainConfigPath", {std::string(LocalDomainConfigPath)});
    Settings("setDebug", {settings.IsDebug()});
    Settings("setShowLog", {settings.IsShowLog()});
    Settings("setTestMode", {settings.IsTestMode()});
    Settings("setForceLocal", {settings.IsForceLocal()});
    Settings("setMediaSource", {Text(settings.GetMediaSource())});
    Settings("setCampaignId", {Text(settings.GetCampaignId())});
    Settings("setAfStatus", {Text(settings.GetAfStatus())});
    Settings("setUuid", {Text(settings.GetUuid())});
    Settings("setAbTestJson", {settings.GetABTestValuesJsonString()});
    Settings("setInstallTime", {static_cast<long long>(settings.GetInstallTimeMilliseconds())});
    // Creates the general receiver if needed and stores the start listener on it before "init", so
    // the result of the start has somewhere to arrive.
    Settings("setInitListenerCallback", {EventCallback::GetInitListenerNotifyName(settings.GetInitListener())});
    Bridge("init");
}

}  // namespace game::ADSDKv3
