#pragma once
// The back end for tests and machines without sound: nothing is heard, but time is kept (a voice ends
// when its clip would have ended at its pitch) and every request is recorded.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Op { Play, Stop, Gain, Pitch, Loop, ListenerGain };
    Op op;
    VoiceId voice = 0;
    std::string clip;   // the voice's clip name
    float value = 0;    // gain, pitch or loop (0/1) for the setters; the gain for Play
    float pitch = 1;    // for Play
    bool loop = false;  // for Play
};

class NullAudioBackend final : public AudioBackend {
public:
    // Seconds of the clock voices run on; by default the running player's unscaled time.
    using ClockFn = std::function<double()>;
    explicit NullAudioBackend(ClockFn clock = {});

    std::string_view Name() const override { return "null"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetListenerGain(float gain) override;

    struct VoiceInfo {
        VoiceId id;
        std::string clip;
        float gain;
        float pitch;
        bool loop;
    };
    // Voices still playing, oldest first.
    std::vector<VoiceInfo> PlayingVoices() const;
    // The most recent requests; a long headless run keeps only the last kMaxCalls.
    static constexpr size_t kMaxCalls = 4096;
    const std::vector<AudioCall>& Calls() const { return _calls; }
    // The clip names of the Play calls, in order.
    std::vector<std::string> PlayedClips() const;
    void ClearCalls() { _calls.clear(); }
    // Off: requests are no longer kept (a benchmark's long run, where keeping them is all that allocates).
    void SetRecording(bool on) { _recording = on; }
    float ListenerGain() const { return _listenerGain; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0;  // clip seconds played up to `since`
        double since = 0;
    };
    double Now() const;
    bool Finished(const Voice& v, double now) const;
    Voice* Find(VoiceId id);
    void Reap();
    void Record(AudioCall call);

    ClockFn _clock;
    // By id, oldest first; a plain list, so a sound played in a steady frame allocates nothing once it grew.
    std::vector<std::pair<VoiceId, Voice>> _voices;
    bool _recording = true;
    std::vector<AudioCall> _calls;
    VoiceId _nextId = 1;
    float _listenerGain = 1;
};

}  // namespace engine
