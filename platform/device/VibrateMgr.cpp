/*
 * Delays a vibration request with a routine run by the owning component.
 */
#include "platform/device/VibrateMgr.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

namespace game {

void VibrateMgr::DelayVibration(engine::Component* owner, AmplitudeType amplitude, float delay) {
    if (!owner) return;
    // Parameters are copied into the coroutine; captures would be gone once the lambda is
    // destroyed.
    auto wait = [](VibrateMgr* self, AmplitudeType a, float d) -> engine::Routine {
        engine::WaitSeconds seconds(d);
        co_await seconds;
        self->PlayVibrate(a);
    };
    owner->StartRoutine(wait(this, amplitude, delay));
}

}  // namespace game
