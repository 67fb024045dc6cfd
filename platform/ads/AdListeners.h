/*
 * Adapts the SDK bridge's listener interfaces to the game. AdEventListener forwards analytics,
 * while AdInitListener and AdPlacementListener hold std::function actions given at construction
 * and run the matching one for each report. AdMgr builds them and hands them to the SDK as shared
 * pointers, so an action should look up the manager when it runs rather than hold on to it.
 */
#pragma once
// The ad manager's listeners: they turn the SDK bridge's reports into plain actions.
#include <functional>
#include <string>

#include "platform/ads/IADListener.h"

namespace game {

class AdEventListener final : public ADSDKv3::IEventListener {
public:
    void SendEvent(const std::string& eventName, const Platform::Analyze::AnalyticsParams& params) override;
    void SetEventProperty(const std::string& key, const std::string& value) override;
};

class AdInitListener final : public ADSDKv3::IInitListener {
public:
    AdInitListener(std::function<void()> onSuccess, std::function<void()> onError)
        : _onSuccess(std::move(onSuccess)), _onError(std::move(onError)) {}
    void OnSuccess() override {
        if (_onSuccess) _onSuccess();
    }
    void OnError(const ADSDKv3::AdError& error) override;

private:
    std::function<void()> _onSuccess;
    std::function<void()> _onError;
};

// One placement's reports as actions. An interstitial leaves onComplete empty: only rewarded videos complete.
class AdPlacementListener final : public ADSDKv3::IADListener {
public:
    struct Actions {
        std::function<void()> onShow, onComplete, onClose, onError;
    };
    explicit AdPlacementListener(Actions actions) : _actions(std::move(actions)) {}
    void OnADShow(const std::string&) override { Run(_actions.onShow); }
    void OnRewardedVideoCompleted(const std::string&) override { Run(_actions.onComplete); }
    void OnADClose(const std::string&) override { Run(_actions.onClose); }
    // The error and placement id are dropped here, so the action cannot tell a load failure from a
    // show failure; AdMgr::OnRewardError decides that from its own flags.
    void OnError(const std::string&, const ADSDKv3::AdError&) override { Run(_actions.onError); }

private:
    // An action may be left empty, and calling an empty std::function throws.
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }
    Actions _actions;
};

}  // namespace game
