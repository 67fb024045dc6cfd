#pragma once

namespace game {

// A prop use gives Fail or Success only.
enum class UsePropResultType { None = 0, Fail = 1, Success = 2, OpenShopUI = 3 };

}  // namespace game
