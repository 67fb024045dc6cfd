#pragma once
// Every native class the desktop device stands in for, registered at once.
#include <string>

#include "engine/native/DesktopDevice.h"

namespace engine::native {

// Device facts (memory, notch, splash, country, model, vibrator, API level), the device-id SDK and the
// attribution SDK. Settings: "memoryMB", "notchHeight", "country", "deviceModel", "androidApiLevel",
// "nelvar": {"id": ..., "seconds": ...}, "launchUrl", and "runtimeLinks" ([{"url": ..., "seconds": ...}]: links
// delivered while the game runs, once it has registered its handler), "browser": {"open": bool} (an opened
// https address goes to the desktop's opener, in the window build only; otherwise it is only logged) and
// "rate": {"inAppFlow": bool} (whether the store's in-app rating flow shows; off, the game opens the store's
// page). Sending the app to the background minimises the window (headless: logged).
void RegisterDesktopDeviceServices(DesktopDevice& device);

// An address the desktop opens: https, with no blank or control character (it is one argument).
bool IsHttpsAddress(const std::string& url);

// All of the above plus analytics (with the social and crash-report SDKs), A/B tests, ads, local
// notifications and customer support.
void RegisterDesktopSdks(DesktopDevice& device);

}  // namespace engine::native
