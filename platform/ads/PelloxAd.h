/*
 * Gives the game one entry point for ads and hides the platform behind PelloxAdBase. Get creates
 * the component together with its implementation, Init checks and stores the settings, and the
 * remaining instance calls pass their arguments straight on.
 */
#pragma once
// The ad SDK facade on the persistent object "PelloxAd"; every call goes to the platform implementation.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "platform/ads/PelloxAdBase.h"

namespace game::ADSDKv3 {

// Obtain it through Get, not by adding the component to a node: only Get runs Setup, and the
// forwarding calls use _impl without a null check.
class PelloxAd : public engine::Component {
    ENGINE_COMPONENT(PelloxAd)
public:
    using BoolCallback = PelloxAdBase::BoolCallback;
    static constexpr const char* ObjectName = "PelloxAd";

    // Null only when no player runs.
    static PelloxAd* Get();
    // Drops the handle only, so the next Get makes a new component; the old node is not destroyed
    // here.
    static void ResetForTests();
    // Throws std::invalid_argument for an empty production id; nothing else happens then.
    void Init(const PelloxAdSettings& settings);
    // A new random GUID, hyphenated, 36 characters.
    static std::string CreateAdShowId();

    void SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) {
        _impl->SetADListener(placementId, std::move(listener));
    }
    void SetAdImpressionListener(AdImpressionListener listener) { _impl->SetAdImpressionListener(std::move(listener)); }
    void Load(const std::string& placementId) { _impl->Load(placementId); }
    void SetBannerSize(const std::string& placementId, int size) { _impl->SetBannerSize(placementId, size); }
    float GetBannerSizePixel(const std::string& placementId) { return _impl->GetBannerSizePixel(placementId); }
    float GetBannerOffsetPixel(const std::string& placementId) { return _impl->GetBannerOffsetPixel(placementId); }
    void SetMuteAd(bool mute) { _impl->SetMuteAd(mute); }
    // The answer comes through `callback`, not as a return value.
    void IsValid(const std::string& placementId, const std::string& positionId, BoolCallback callback) {
        _impl->IsValid(placementId, positionId, std::move(callback));
    }
    // `adShowId` names this particular show; CreateAdShowId makes a fresh one. Passing the same id
    // to Show lets the check and the show be matched.
    void IsReady(const std::string& placementId, const std::string& positionId, const std::string& adShowId,
                 BoolCallback callback) {
        _impl->IsReady(placementId, positionId, adShowId, std::move(callback));
    }
    void Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) {
        _impl->Show(placementId, positionId, adShowId);
    }
    void ShowBannerAD(const std::string& placementId, const std::string& positionId, BannerPosition position,
                      int offset, bool relativeSafeArea, const std::string& bgColor) {
        _impl->ShowBannerAD(placementId, positionId, position, offset, relativeSafeArea, bgColor);
    }
    void HideBanner(const std::string& placementId) { _impl->HideBanner(placementId); }
    void RequestForCampaign(const std::optional<std::string>& mediaSource, const std::optional<std::string>& campaignId,
                            const std::optional<std::string>& afStatus) {
        _impl->RequestForCampaign(mediaSource, campaignId, afStatus);
    }
    void ShowNetworkDebugger() { _impl->ShowNetworkDebugger(); }

    // Holds default settings until Init has accepted some.
    const PelloxAdSettings& Settings() const { return _settings; }

private:
    void Setup();
    // A handle, not an owner: once it yields null, Get builds a new component.
    static inline engine::Handle<PelloxAd> _instance;
    PelloxAdSettings _settings;
    // Owned here and made once by Setup, which leaves an existing implementation alone.
    std::unique_ptr<PelloxAdBase> _impl;
};

}  // namespace game::ADSDKv3
