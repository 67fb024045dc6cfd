/*
 * Plays effects, music and speech on four audio sources that Init adds to one node, and caches
 * clips in a map by sound id. A request looks in the map first; on a miss it takes the clip path
 * from ConfSound and loads the clip. Effects and music share the map, but only music stores a
 * failed load, as an empty entry. Both music channels take their volume from the one
 * _maxMusicVolume, which PlayMusic replaces.
 */
#include "core/sound/EngineAudioImpl.h"

#include "core/ConfigMgr.h"
#include "core/D.h"
#include "core/bundles/BundleManager.h"
#include "core/config/ConfSound.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// A function-local static is built on first use, so a loader can be set at any point of start-up.
// It is shared by all instances.
EngineAudioImpl::ClipLoader& Loader() {
    static EngineAudioImpl::ClipLoader loader;
    return loader;
}

std::shared_ptr<engine::AudioClip> DefaultLoad(const std::string& assetPath) {
    // Called here as well as in Init, because the static LoadClip can run before any Init.
    engine::AudioClipAsset::RegisterDecoder();
    if (BundleManager::Instance && BundleManager::Instance->HasInit()) {
        auto asset = BundleManager::Instance->Load<engine::AudioClipAsset>(assetPath);
        return asset ? asset->Clip() : nullptr;
    }
    // Before the bundles are up (tools, tests): the bytes by asset path.
    auto bytes = ConfigMgr::LoadAssetBytes(assetPath);
    if (!bytes) {
        D::Error("[EngineAudioImpl] Clip not found, Path : {0}", assetPath);
        return nullptr;
    }
    std::string error;
    auto clip = engine::AudioClip::Decode(*bytes, assetPath, &error);
    if (!clip) D::Error("[EngineAudioImpl] Clip cannot be decoded, Path : {0} ({1})", assetPath, error);
    return clip;
}

engine::AudioSource* AddSource(engine::Node* core, bool loop, float volume) {
    auto* source = core->AddComponent<engine::AudioSource>();
    source->SetLoop(loop);
    source->SetMute(false);
    source->SetVolume(volume);
    return source;
}

}  // namespace

void EngineAudioImpl::SetClipLoader(ClipLoader loader) {
    Loader() = std::move(loader);
}

std::shared_ptr<engine::AudioClip> EngineAudioImpl::LoadClip(const std::string& assetPath) {
    // A loader that was set replaces the default entirely: if it returns null, DefaultLoad is not
    // tried.
    return Loader() ? Loader()(assetPath) : DefaultLoad(assetPath);
}

void EngineAudioImpl::Init(engine::Node* core) {
    if (!core) {
        D::Error("[EngineAudioImpl] Init without an object for the audio sources");
        return;
    }
    engine::AudioClipAsset::RegisterDecoder();
    core->AddComponent<engine::AudioListener>();
    _audioSourceSound = AddSource(core, false, 1);
    _audioSourceMusic1 = AddSource(core, true, _maxMusicVolume);
    _audioSourceMusic = AddSource(core, true, _maxMusicVolume);
    _audioSourceSpeech = AddSource(core, false, 1);
    _audioClips.reserve(128);
}

float EngineAudioImpl::PlayOneShotSound(int index, float volume, float pitch) {
    // An entry made by PlayMusic counts too. If its clip is empty, InternalPlaySound does nothing.
    if (auto it = _audioClips.find(index); it != _audioClips.end()) {
        InternalPlaySound(pitch, it->second.Clip, volume);
        return 0;
    }
    const ConfSound* conf = ConfSound::Get(index);
    if (!conf) {
        D::Error("[EngineAudioImpl] Sound config is null, Key : {0}", index);
        return 0;
    }
    auto clip = LoadClip(conf->Clip);
    // A failed load is not cached: the next request tries again.
    if (!clip) return 0;
    _audioClips[index] = AudioClipInfo{clip, conf->ID, false};
    InternalPlaySound(pitch, clip, volume);
    return clip->Length();
}

void EngineAudioImpl::InternalPlaySound(float pitch, const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* source = _audioSourceSound.Get();
    if (!source || !clip) return;
    // Pitch and volume belong to the one source that effects share, so each request writes both;
    // otherwise a pitch of 1.5 from one effect would carry over to the next.
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
    source->SetVolume(volume);
}

void EngineAudioImpl::PlayMusic(int index, float volume, float pitch, int audioSourceId) {
    engine::AudioSource* source = MusicSource(audioSourceId);
    if (auto it = _audioClips.find(index); it != _audioClips.end()) {
        if (it->second.IsLoading) return;
        // A music whose load failed is cached empty: it silences the channel.
        _maxMusicVolume = volume;
        if (source) source->SetPitch(pitch);
        MusicFade(it->second.Clip, source);
        return;
    }
    const ConfSound* conf = ConfSound::Get(index);
    if (!conf) {
        D::Error("[EngineAudioImpl] Music config is null, Key : {0}", index);
        return;
    }
    auto clip = LoadClip(conf->Clip);
    _audioClips[index] = AudioClipInfo{clip, conf->ID, false};
    // On a first failed load the channel keeps its current music and maximum volume; the empty
    // entry just stored takes effect at the next request for this id.
    if (!clip) return;
    // Must come before MusicFade, which reads the volume from this field; MusicMute(false) later
    // restores the same value.
    _maxMusicVolume = volume;
    if (source) source->SetPitch(pitch);
    MusicFade(clip, source);
}

void EngineAudioImpl::MusicFade(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* source) {
    if (!source) return;
    // The switch is immediate; a fade still running on the channel would fight the new volume.
    engine::Tweens::KillTarget(source);
    if (source->IsPlaying()) source->SetVolume(0);
    source->Stop();
    source->SetClip(clip);
    source->Play();
    // Also undoes an earlier fade: a channel that DoFadeMusic took down to 0 starts the new clip
    // at the maximum.
    source->SetVolume(_maxMusicVolume);
}

void EngineAudioImpl::DoFadeMusic(float targetVolume, float time, int audioSourceId) {
    engine::AudioSource* source = MusicSource(audioSourceId);
    if (!source) return;
    // Ends an earlier fade, so that two tweens do not write the same volume.
    engine::Tweens::KillTarget(source);
    // The tween can outlive the source, so its callbacks hold a handle and test it each time
    // instead of keeping the raw pointer.
    engine::Handle<engine::AudioSource> handle(source);
    auto tween = engine::Tweens::To<float>([handle] { return handle ? handle->Volume() : 0.0f; },
                                           [handle](const float& v) {
                                               if (handle) handle->SetVolume(v);
                                           },
                                           targetVolume, time);
    // KillTarget finds the fade by this target; without it MusicFade, MusicMute and the next
    // DoFadeMusic could not stop it. The fade leaves _maxMusicVolume alone.
    tween->SetTarget(source);
}

void EngineAudioImpl::MusicMute(bool mute) {
    for (engine::AudioSource* source : {_audioSourceMusic.Get(), _audioSourceMusic1.Get()}) {
        if (!source) continue;
        source->SetMute(mute);
        if (!mute) {
            // Unmuting ends a running fade and returns to the maximum: with a maximum of 0.3, a
            // channel on its way to 0 goes back to 0.3. This applies to both channels.
            engine::Tweens::KillTarget(source);
            source->SetVolume(0);
            source->SetVolume(_maxMusicVolume);
        }
    }
}

void EngineAudioImpl::MusicStop(int audioSourceId) {
    engine::AudioSource* source = MusicSource(audioSourceId);
    if (!source) return;
    // Only the source lets go of the clip; the cache still holds it, so playing the music again
    // needs no load.
    source->SetClip(nullptr);
    source->Stop();
}

void EngineAudioImpl::StopSound() {
    if (auto* source = _audioSourceSound.Get()) source->Stop();
}

void EngineAudioImpl::PlaySpeech(std::shared_ptr<const engine::AudioClip> audioClip) {
    engine::AudioSource* source = _audioSourceSpeech.Get();
    // A null clip leaves the current speech running; any other clip cuts it off.
    if (!audioClip || !source) return;
    source->Stop();
    source->SetClip(std::move(audioClip));
    source->Play();
}

void EngineAudioImpl::StopSpeech() {
    engine::AudioSource* source = _audioSourceSpeech.Get();
    if (source && source->IsPlaying()) source->Stop();
}

}  // namespace game
