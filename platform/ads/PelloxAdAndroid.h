/*
 * Implements the whole platform interface for Android and names the two Java classes that its
 * calls are meant for. Callers can hold it as a PelloxAdBase and reach it through virtual calls,
 * with placements, positions and shows identified by text. The object's own state is three
 * optional attribution strings.
 */
#pragma once
// The ad SDK on the device: static calls into its two native classes.
#include <optional>
#include <string>

#include "platform/ads/PelloxAdBase.h"

namespace game::ADSDKv3 {

// Overrides each pure virtual of the base, which is what allows the class to be instantiated. A
// call added to the base has to be added here too, or creating the object stops compiling.
class PelloxAdAndroid final : public PelloxAdBase {
public:
    // Dotted, fully qualified Java name. The C++ compiler can't check it, so renaming the Java
    // class shows up only at run time.
    static constexpr const char* BridgeClass = "com.corvana.engine.adsdk.AdSdkBridge";
    static constexpr const char* BridgeSettingsClass = "com.corvana.engine.adsdk.AdSdkBridgeSettings";
    // Relative, with a closing slash, so a file name can be appended directly.
    static constexpr const char* LocalDomainConfigPath = "ad/adConfig/";

    void SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) override;
    void SetAdImpressionListener(AdImpressionListener listener) override;
    void SetMuteAd(bool mute) override;
    void Load(const std::string& placementId) override;
    void SetBannerSize(const std::string& placementId, int size) override;
    float GetBannerSizePixel(const std::string& placementId) override;
    float GetBannerOffsetPixel(const std::string& placementId) override;
    void IsValid(const std::string& placementId, const std::string& positionId, BoolCallback callback) override;
    void IsReady(const std::string& placementId, const std::string& positionId, const std::string& adShowId,
                 BoolCallback callback) override;
    void Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) override;
    void ShowBannerAD(const std::string& placementId, const std::string& positionId, BannerPosition position,
                      int offset, bool relativeSafeArea, const std::string& bgColor) override;
    void HideBanner(const std::string& placementId) override;
    void RequestForCampaign(const std::optional<std::string>& mediaSource, const std::optional<std::string>& campaignId,
                            const std::optional<std::string>& afStatus) override;
    void ShowNetworkDebugger() override;
    void Init(const PelloxAdSettings& settings) override;

private:
    // The attribution last handed to the SDK.
    std::optional<std::string> _campaignId;
    std::optional<std::string> _mediaSource;
    std::optional<std::string> _afStatus;
};

}  // namespace game::ADSDKv3
