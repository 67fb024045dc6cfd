#pragma once
// The audio back end on the engine's sources: one for effects (shared by overlapping one-shots), two
// looping music channels and one for speech. Clips load on first use by the sound table's clip path and
// stay cached for the run.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/sound/IAudioImpl.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"

namespace game {

class EngineAudioImpl final : public IAudioImpl {
public:
    struct AudioClipInfo {
        std::shared_ptr<engine::AudioClip> Clip;
        int SourceId = 0;
        bool IsLoading = false;
    };

    // Loads a clip by asset path; null when it cannot. The default reads the bytes through the game's
    // asset source and decodes them.
    using ClipLoader = std::function<std::shared_ptr<engine::AudioClip>(const std::string& assetPath)>;
    static void SetClipLoader(ClipLoader loader);  // null restores the default
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& assetPath);

    explicit EngineAudioImpl(float maxMusicVolume = 0.3f) : _maxMusicVolume(maxMusicVolume) {}

    void Init(engine::Node* core) override;
    float PlayOneShotSound(int index, float volume, float pitch) override;
    void PlayMusic(int index, float volume, float pitch, int audioSourceId) override;
    void DoFadeMusic(float targetVolume, float time, int audioSourceId) override;
    void MusicMute(bool mute) override;
    void MusicStop(int audioSourceId) override;
    void StopSound() override;
    void PlaySpeech(std::shared_ptr<const engine::AudioClip> audioClip) override;
    void StopSpeech() override;

    float MaxMusicVolume() const { return _maxMusicVolume; }
    const std::unordered_map<int, AudioClipInfo>& AudioClips() const { return _audioClips; }
    engine::AudioSource* SoundSource() const { return _audioSourceSound.Get(); }
    engine::AudioSource* MusicSource(int audioSourceId) const {
        return audioSourceId == 0 ? _audioSourceMusic.Get() : _audioSourceMusic1.Get();
    }
    engine::AudioSource* SpeechSource() const { return _audioSourceSpeech.Get(); }

private:
    void InternalPlaySound(float pitch, const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void MusicFade(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* source);

    engine::Handle<engine::AudioSource> _audioSourceSound;
    engine::Handle<engine::AudioSource> _audioSourceMusic;
    engine::Handle<engine::AudioSource> _audioSourceMusic1;
    engine::Handle<engine::AudioSource> _audioSourceSpeech;
    float _maxMusicVolume;
    std::unordered_map<int, AudioClipInfo> _audioClips;
};

}  // namespace game
