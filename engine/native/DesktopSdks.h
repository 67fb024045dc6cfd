#pragma once
// Every native class the desktop device stands in for, registered at once.
#include "engine/native/DesktopDevice.h"

namespace engine::native {

// Device facts (memory, notch, splash, country, model, vibrator, API level), the device-id SDK and the
// attribution SDK. Settings: "memoryMB", "notchHeight", "country", "deviceModel", "androidApiLevel",
// "nelvar": {"id": ..., "seconds": ...}, "launchUrl", and "runtimeLinks" ([{"url": ..., "seconds": ...}]: links
// delivered while the game runs, once it has registered its handler).
void RegisterDesktopDeviceServices(DesktopDevice& device);

// All of the above plus analytics (with the social and crash-report SDKs), A/B tests, ads, local
// notifications and customer support.
void RegisterDesktopSdks(DesktopDevice& device);

}  // namespace engine::native
