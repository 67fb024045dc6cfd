/*
 * Turns a node's playback settings into calls on the current audio back end. The main voice is a
 * single id, 0 when there is none, while one-shots sit in a list, each with its own volume scale.
 * Setters store the value and then push it to the live voices, so a later Play or PlayOneShot
 * starts with the same settings. Finished one-shots leave the list only when Prune runs or Stop
 * clears it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

namespace {
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    if (_voice) AudioSystem::Backend().Stop(_voice);
    _voice = 0;
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice) AudioSystem::Backend().SetLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    // Sends the unchanged volume again so that Gain() applies the new mute flag to each voice.
    SetVolume(_volume);
}

void AudioSource::SetVolume(float volume) {
    // NaN is unequal to itself and would pass through clamp, so it is turned into silence here.
    _volume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    auto& backend = AudioSystem::Backend();
    if (_voice) backend.SetGain(_voice, Gain(1));
    Prune();
    for (const auto& o : _oneShots) backend.SetGain(o.voice, Gain(o.scale));
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch == pitch ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    auto& backend = AudioSystem::Backend();
    if (_voice) backend.SetPitch(_voice, _pitch);
    Prune();
    for (const auto& o : _oneShots) backend.SetPitch(o.voice, _pitch);
}

void AudioSource::Play() {
    auto& backend = AudioSystem::Backend();
    if (_voice) backend.Stop(_voice);
    _voice = _clip ? backend.Play(_clip, VoiceParams{Gain(1), _pitch, _loop}) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // Only the lower end is bounded: a scale of 2 at volume 0.4 gives a gain of 0.8.
    float scale = volumeScale == volumeScale ? std::max(volumeScale, 0.0f) : 0.0f;
    Prune();
    VoiceId v = AudioSystem::Backend().Play(clip, VoiceParams{Gain(scale), _pitch, false});
    // Id 0 means that the back end started nothing, so there is no voice to track.
    if (v) _oneShots.push_back({v, scale});
}

void AudioSource::Stop() {
    auto& backend = AudioSystem::Backend();
    if (_voice) backend.Stop(_voice);
    _voice = 0;
    for (const auto& o : _oneShots) backend.Stop(o.voice);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    auto& backend = AudioSystem::Backend();
    if (_voice && backend.IsPlaying(_voice)) return true;
    Prune();
    return !_oneShots.empty();
}

void AudioSource::Prune() const {
    auto& backend = AudioSystem::Backend();
    std::erase_if(_oneShots, [&](const OneShot& o) { return !backend.IsPlaying(o.voice); });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
