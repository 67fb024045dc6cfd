#pragma once

namespace game {

// Progress of one ad show, as the caller's callback hears it.
enum class AdShowType : int { None = 0, NotReady = 1, BeforeShow = 2, Show = 3, Complete = 4, Close = 5 };

// Whether a kind of ad may be shown now.
enum class AdState : int { None = 0, Success = 1, NotAllowed = 2, HasCooldown = 4, Logic = 5 };

}  // namespace game
