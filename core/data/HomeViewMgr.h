#pragma once
// Switches between the home screens; the home flow fills it in.

namespace game {

class HomeViewMgr {
public:
    void Init() {}
    void Release() {}
};

}  // namespace game
