#pragma once
// What the ad SDK reports back: per-placement progress, the start result, its analytics events and
// shown-ad records.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdImpressionData.h"
#include "platform/analytics/GameAnalytics.h"

namespace game::ADSDKv3 {

// `platform` is the network text the native message carried, passed on unread.
class IADListener {
public:
    virtual ~IADListener() = default;
    virtual void OnADLoaded(const std::string& /*platform*/) {}
    virtual void OnError(const std::string& platform, const AdError& error) = 0;
    virtual void OnADShow(const std::string& /*platform*/) {}
    virtual void OnADClick(const std::string& /*platform*/) {}
    virtual void OnADClose(const std::string& /*platform*/) {}
    virtual void OnRewardedVideoCompleted(const std::string& /*platform*/) {}
};

class IInitListener {
public:
    virtual ~IInitListener() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(const AdError& error) = 0;
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void SendEvent(const std::string& eventName, const Platform::Analyze::AnalyticsParams& params) = 0;
    virtual void SetEventProperty(const std::string& key, const std::string& value) = 0;
};

using AdImpressionListener = std::function<void(const AdImpressionData&)>;

}  // namespace game::ADSDKv3
