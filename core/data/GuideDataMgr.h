#pragma once
// Guide prompts; the guide rules keep their state in the guide section of the save.

namespace game {

class GuideDataMgr {
public:
    void Init() {}
    void Release() {}
};

}  // namespace game
