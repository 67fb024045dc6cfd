#pragma once
// The desktop stand-in for the native A/B SDK. Device settings:
//   "abtest": {"groups": {"search_Level": 0, ...}, "initSeconds": 0.1, "remote": false, "groupId": "17"}
#include "engine/native/DesktopDevice.h"

namespace engine::native {

inline constexpr const char* kAbTestClass = "com.quintaris.engine.abtest.AbTestBridge";

void RegisterDesktopAbTest(DesktopDevice& device);

}  // namespace engine::native
