#pragma once
// The ears of the scene. Playback is plain stereo, so it carries only the master volume.
#include "engine/object/Component.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    static float Volume() { return _volume; }
    static void SetVolume(float volume);

private:
    static inline float _volume = 1;
};

}  // namespace engine
