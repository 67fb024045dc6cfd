#pragma once
// The desktop stand-in for the native analytics SDK: transactions of pairs become "event" lines of the
// device log; user and event properties are kept; the user id and cached attribution come from the
// device settings ("analytics.uuid", "analytics.conversionData"). Attribution that arrives after start-up:
// "analytics.lateConversionData" (an object) and/or "analytics.conversionFail" (a text), sent to the
// "AnalyticsEngineHelper" object "analytics.lateConversionSeconds" (1.0) after the SDK's first use.
#include "engine/native/DesktopDevice.h"

namespace engine::native {

inline constexpr const char* kAnalyticsClass = "com.quintaris.engine.analytics.GameAnalytics";

void RegisterDesktopAnalytics(DesktopDevice& device);

}  // namespace engine::native
