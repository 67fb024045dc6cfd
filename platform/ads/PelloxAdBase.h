/*
 * Defines what game code may ask of an ad SDK, leaving the work to one subclass per platform.
 * Availability questions answer through a callback, banner measurements come back as return
 * values, and ad events reach the listeners set here.
 */
#pragma once
// The platform half of the ad SDK facade.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/PelloxAdSettings.h"

namespace game::ADSDKv3 {

// Abstract: a subclass that leaves one of the calls out can't be created.
class PelloxAdBase {
public:
    using BoolCallback = std::function<void(bool)>;
    // Virtual, so deleting an implementation through a base pointer runs its own destructor.
    virtual ~PelloxAdBase() = default;
    virtual void SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) = 0;
    virtual void SetAdImpressionListener(AdImpressionListener listener) = 0;
    virtual void SetMuteAd(bool mute) = 0;
    virtual void Load(const std::string& placementId) = 0;
    virtual void SetBannerSize(const std::string& placementId, int size) = 0;
    virtual float GetBannerSizePixel(const std::string& placementId) = 0;
    virtual float GetBannerOffsetPixel(const std::string& placementId) = 0;
    // The answer may come after the call has returned, so whatever the callback captures must live
    // until then.
    virtual void IsValid(const std::string& placementId, const std::string& positionId, BoolCallback callback) = 0;
    virtual void IsReady(const std::string& placementId, const std::string& positionId, const std::string& adShowId,
                         BoolCallback callback) = 0;
    virtual void Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) = 0;
    virtual void ShowBannerAD(const std::string& placementId, const std::string& positionId, BannerPosition position,
                              int offset, bool relativeSafeArea, const std::string& bgColor) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;
    // Each value can be absent, which is a different state from empty text.
    virtual void RequestForCampaign(const std::optional<std::string>& mediaSource,
                                    const std::optional<std::string>& campaignId,
                                    const std::optional<std::string>& afStatus) = 0;
    virtual void ShowNetworkDebugger() = 0;
    virtual void Init(const PelloxAdSettings& settings) = 0;
};

}  // namespace game::ADSDKv3
