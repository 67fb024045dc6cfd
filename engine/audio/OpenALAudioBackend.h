#pragma once
// The real back end: OpenAL Soft sources from a fixed pool, one buffer per clip version.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend final : public AudioBackend {
public:
    // The default output device; null with the reason in `error` when none opens.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string* error = nullptr);
    ~OpenALAudioBackend() override;

    std::string_view Name() const override { return "openal"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetListenerGain(float gain) override;

    // The device's name as OpenAL reports it.
    const std::string& DeviceName() const { return _deviceName; }

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    std::string _deviceName;
};

}  // namespace engine
