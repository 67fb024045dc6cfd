#pragma once
// The desktop stand-in for the native push SDK: it keeps the scheduled list and answers permission
// requests from the device settings:
//   "push": {"permissionEnabled": false, "permissionAnswer": 1, "answerSeconds": 0.5}
// permissionAnswer is what the player taps: 1 allow, 2 refuse (0 comes back when already allowed). The answer
// stands until permissionEnabled itself changes (the player changed it in the system settings).
#include "engine/native/DesktopDevice.h"

namespace engine::native {

inline constexpr const char* kPushClass = "com.quintaris.engine.push.PushEngineHelper";
inline constexpr const char* kPushReceiverObject = "PushEngineObject";

void RegisterDesktopPush(DesktopDevice& device);

}  // namespace engine::native
