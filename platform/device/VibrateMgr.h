#pragma once
// Vibration requests. They have no effect on any device the game supports; the setting is kept.
#include "platform/device/DeviceDefine.h"

namespace engine {
class Component;
}

namespace game {

class VibrateMgr {
public:
    bool IsVibrateOn = false;
    void Init(bool isVibrateOn) { IsVibrateOn = isVibrateOn; }
    void SetVibrateState(bool on) { IsVibrateOn = on; }
    void PlayVibrate(AmplitudeType /*amplitude*/) {}
    // Waits `delay` seconds on `owner`, then (like PlayVibrate) does nothing.
    void DelayVibration(engine::Component* owner, AmplitudeType amplitude, float delay);
    void Release() {}
};

}  // namespace game
