#pragma once

namespace game {

class StageDefine {
public:
    // Written into the play section at start-up.
    static constexpr int CurrentVersion = 1;
};

}  // namespace game
