/*
 * Passes the ad SDK's events on to AnalyzeMgr and turns a failed SDK start into a log line plus an
 * optional callback.
 */
#include "platform/ads/AdListeners.h"

#include "core/D.h"
#include "platform/analytics/AnalyzeMgr.h"

namespace game {

void AdEventListener::SendEvent(const std::string& eventName, const Platform::Analyze::AnalyticsParams& params) {
    AnalyzeMgr::SendEventCheckDravik(eventName, params);
}

void AdEventListener::SetEventProperty(const std::string& key, const std::string& value) {
    AnalyzeMgr::SetEventProperty(key, value);
}

void AdInitListener::OnError(const ADSDKv3::AdError& error) {
    D::Error("[AdMgr] Init failed, error: {0}", error.ToString());
    // AdMgr passes nullptr for this action, and calling an empty std::function would throw.
    if (_onError) _onError();
}

}  // namespace game
