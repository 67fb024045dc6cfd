#pragma once
// What the sound manager asks of an audio back end.
#include <memory>

namespace engine {
class AudioClip;
class Node;
}  // namespace engine

namespace game {

class IAudioImpl {
public:
    virtual ~IAudioImpl() = default;

    // `core` carries the audio components.
    virtual void Init(engine::Node* core) = 0;
    // `index` is an AudioIndex; `pitch` a multiplier. Returns the clip's length on its first play, else 0.
    virtual float PlayOneShotSound(int index, float volume, float pitch) = 0;
    // `volume` is the music's maximum volume; channel 0, or 1 for any other id.
    virtual void PlayMusic(int index, float volume, float pitch, int audioSourceId) = 0;
    virtual void DoFadeMusic(float targetVolume, float time, int audioSourceId) = 0;
    virtual void MusicMute(bool mute) = 0;
    virtual void MusicStop(int audioSourceId) = 0;
    virtual void StopSound() = 0;
    virtual void PlaySpeech(std::shared_ptr<const engine::AudioClip> audioClip) = 0;
    virtual void StopSpeech() = 0;
};

}  // namespace game
