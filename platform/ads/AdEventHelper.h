/*
 * Keeps one process-wide listener and forwards events and event properties to it; until
 * SetEventListener supplies one, both are dropped without a report.
 */
#pragma once
// Where the ad SDK's own analytics events go.
#include <memory>
#include <string>

#include "platform/ads/IADListener.h"

namespace game::ADSDKv3 {

class AdEventHelper {
public:
    // Replaces the former listener; a null pointer switches forwarding off, and IsActive then
    // returns false.
    static void SetEventListener(std::shared_ptr<IEventListener> listener) { _eventListener = std::move(listener); }
    static bool IsActive() { return _eventListener != nullptr; }
    static void SendEvent(const std::string& eventName, const Platform::Analyze::AnalyticsParams& params) {
        if (_eventListener) _eventListener->SendEvent(eventName, params);
    }
    static void SetEventProperty(const std::string& key, const std::string& value) {
        if (_eventListener) _eventListener->SetEventProperty(key, value);
    }

private:
    static inline std::shared_ptr<IEventListener> _eventListener;
};

}  // namespace game::ADSDKv3
