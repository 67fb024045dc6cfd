#pragma once
// One target of the butterflies' flights; locked while a butterfly flies to it or rests on it.
#include "engine/object/Component.h"

namespace game {

class Waypoint : public engine::Component {
    ENGINE_COMPONENT(Waypoint)
public:
    bool _isLock = false;
    void InitLockState() { _isLock = false; }
    void SetLockState(bool isLock) { _isLock = isLock; }
    bool GetLockState() const { return _isLock; }
};

}  // namespace game
