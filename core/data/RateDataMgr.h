#pragma once
// The rate-us prompt's state lives in the rate section of the save.

namespace game {

class RateDataMgr {};

}  // namespace game
