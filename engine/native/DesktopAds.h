#pragma once
// The desktop stand-in for the native ad SDK. It starts, loads and shows as a phone's SDK would, from the
// device settings:
//   "ads": {"fill": true, "initSeconds": 0.2, "initFail": false, "loadSeconds": 1.0, "showSeconds": 2.0,
//           "bannerHeightPx": 150}
// A show plays for showSeconds and closes by itself; the placement then loads again.
#include "engine/native/DesktopDevice.h"

namespace engine::native {

inline constexpr const char* kAdSdkClass = "com.corvana.engine.adsdk.AdSdkBridge";
inline constexpr const char* kAdSdkSettingsClass = "com.corvana.engine.adsdk.AdSdkBridgeSettings";

void RegisterDesktopAds(DesktopDevice& device);

}  // namespace engine::native
