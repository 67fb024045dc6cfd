#pragma once
// A player of clips on a node: one main voice (Play, with the source's loop flag) and any number of
// overlapping one-shots. Volume, pitch and mute apply to every voice of the source at once.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A new clip stops the main voice (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // 0 .. 1. Fades are tweens on this setter.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // A playback-rate multiplier, kept within 0.01 .. 3.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);

    // Starts the clip from its beginning on the main voice (restarting it when it plays).
    void Play();
    // Plays `clip` once beside whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
    // Ends the main voice and every one-shot.
    void Stop();
    // True while the main voice or any one-shot plays.
    bool IsPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Gain(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void Prune() const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    bool _mute = false;
    float _volume = 1;
    float _pitch = 1;
    VoiceId _voice = 0;
    mutable std::vector<OneShot> _oneShots;
};

}  // namespace engine
