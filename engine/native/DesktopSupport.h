#pragma once
// The desktop stand-in for the customer-support SDK, from the device settings:
//   "support": {"initSeconds": 0.3, "initSuccess": true, "unreadCount": 0, "opens": true}
#include "engine/native/DesktopDevice.h"

namespace engine::native {

inline constexpr const char* kSupportClass = "game.support.AIHelpSdk";

void RegisterDesktopSupport(DesktopDevice& device);

}  // namespace engine::native
