#pragma once
// The one audio back end of the process. The null one until a host opens the device, so tests and
// headless runs never touch sound hardware.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

class AudioSystem {
public:
    static AudioBackend& Backend();
    // The current back end when it is the null one, else null.
    static NullAudioBackend* Null();
    // A fresh null back end (recordings start empty).
    static NullAudioBackend& UseNull();
    // The real device; when none opens, the null back end and one logged line. True when real.
    static bool OpenDevice();
    static void Set(std::unique_ptr<AudioBackend> backend);
    // Back to the null back end, closing the device.
    static void Shutdown() { UseNull(); }
};

}  // namespace engine
