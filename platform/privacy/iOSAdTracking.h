#pragma once
// The other platform's tracking status, inert here: always authorised, no dialog area.
#include "engine/base/Math.h"
#include "platform/privacy/AdTrackerMgr.h"

namespace game {

class iOSAdTracking {
public:
    static EATTStatus GetStatus() { return EATTStatus::Authorized; }
    static engine::Rect GetRect() { return {}; }
};

}  // namespace game
