#pragma once
// An activity entrance of a home area: slides in from its side when it shows, hides at once.
#include "engine/object/Component.h"
#include "meta/home/HomeEntranceType.h"

namespace game {

class BaseHomeEntrance : public engine::Component {
public:
    static constexpr float AniTime = 0.5f;
    static constexpr float HideX = 250;
    static constexpr float HideY = 250;

    HomeEntrancePos _entrancePos = HomeEntrancePos::Left;

    virtual void Enter(bool isAni) { EnterAnim(isAni); }
    virtual void Init(HomeEntrancePos pos) { _entrancePos = pos; }
    virtual void Exit();
    virtual void EnterAnim(bool isAni);
};

}  // namespace game
