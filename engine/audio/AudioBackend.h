#pragma once
// What sources ask of the machine's audio: voices (one clip playing once or looping) with a gain, a pitch
// and a loop flag. Ids are never reused; an unknown or finished id is ignored.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Starts a voice; 0 when it cannot play (no clip, an empty clip, no free voice).
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Master gain (the listener's volume).
    virtual void SetListenerGain(float gain) = 0;
};

}  // namespace engine
