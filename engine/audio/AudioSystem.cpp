/*
 * Owns the audio back end in use and replaces it on request. Each replacement goes through
 * Install, which destroys the previous back end, so a reference from Backend() must not be kept
 * across a swap.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Built on first use and never null afterwards, which is why Backend() can dereference it
// unchecked.
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

// A new back end starts at the listener's volume.
void Install(std::unique_ptr<AudioBackend> backend) {
    backend->SetListenerGain(AudioListener::Volume());
    Current() = std::move(backend);
}

}  // namespace

AudioBackend& AudioSystem::Backend() {
    return *Current();
}

NullAudioBackend* AudioSystem::Null() {
    return dynamic_cast<NullAudioBackend*>(Current().get());
}

NullAudioBackend& AudioSystem::UseNull() {
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& ref = *backend;
    Install(std::move(backend));
    // Install has just made the new back end record a listener gain call; clearing it leaves the
    // recording empty.
    ref.ClearCalls();
    return ref;
}

bool AudioSystem::OpenDevice() {
    std::string error;
    if (auto real = OpenALAudioBackend::Open(&error)) {
        Log::Info("[Audio] Playing through " +
                  (real->DeviceName().empty() ? "the default device" : real->DeviceName()));
        Install(std::move(real));
        return true;
    }
    Log::Warning("[Audio] No audio device (" + error + "); sound is off");
    UseNull();
    return false;
}

void AudioSystem::Set(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    Install(std::move(backend));
}

}  // namespace engine
