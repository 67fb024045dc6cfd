/*
 * Keeps one process-wide master volume within 0 to 1 and passes each change to the current audio
 * back end.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener);

void AudioListener::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::Backend().SetListenerGain(_volume);
}

}  // namespace engine
