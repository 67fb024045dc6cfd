#pragma once

namespace game {

// None: never read from the system.
enum class PushPermissionState { None = -1, Close = 0, Open = 1 };

}  // namespace game
