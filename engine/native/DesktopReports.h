#pragma once
// Desktop stand-ins for the two outside SDKs the analytics start-up talks to. Device settings:
//   "social": {"initialized": false, "initSucceeds": true, "initSeconds": 0.05}
//       the app-events SDK: already started or not, whether starting works, and how long it takes;
//   "crash": {"dependencyStatus": 0, "appName": "[DEFAULT]"}
//       the crash-report SDK: the dependency check's status (0: available) and the default app's name.
// Reports and the user id are only written to the device log, as every call is.
#include "engine/native/DesktopDevice.h"

namespace engine::native {

inline constexpr const char* kSocialClass = "sdk.social.AppEvents";
inline constexpr const char* kCrashReportsClass = "sdk.crash.CrashReports";

void RegisterDesktopSocial(DesktopDevice& device);
// Safe to call from an SDK thread.
void RegisterDesktopCrashReports(DesktopDevice& device);

}  // namespace engine::native
