/*
 * Simulates playback with clock arithmetic. Each voice stores how many clip seconds it had played
 * at a given moment, and its present position is worked out from the clock when asked, so nothing
 * needs a regular update. Play removes finished voices and appends the new one under a rising id,
 * which keeps the list sorted for the binary search in FindVoice. The setters for a voice ignore
 * it once it has finished.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/loop/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend(ClockFn clock) : _clock(std::move(clock)) {}

double NullAudioBackend::Now() const {
    return _clock ? _clock() : Time::UnscaledTime();
}

bool NullAudioBackend::Finished(const Voice& v, double now) const {
    if (v.params.loop) return false;
    // With position 1 and 2 seconds gone at pitch 1.5, played is 1 + 2 * 1.5 = 4, which finishes a
    // clip of 4 seconds or less.
    double played = v.position + (now - v.since) * v.params.pitch;
    return played >= static_cast<double>(v.clip->Length());
}

namespace {
template <class List>
auto FindVoice(List& voices, VoiceId id) {
    auto it = std::lower_bound(voices.begin(), voices.end(), id,
                               [](const auto& entry, VoiceId wanted) { return entry.first < wanted; });
    return it != voices.end() && it->first == id ? it : voices.end();
}
}  // namespace

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    auto it = FindVoice(_voices, id);
    // A finished voice may still be in the list until the next Play, so it is treated as absent
    // here.
    if (it == _voices.end() || Finished(it->second, Now())) return nullptr;
    return &it->second;
}

void NullAudioBackend::Record(AudioCall call) {
    if (!_recording) return;
    // Dropping the older half, 2048 calls, in one go keeps the shifting of the remaining elements
    // rare.
    if (_calls.size() >= kMaxCalls) _calls.erase(_calls.begin(), _calls.begin() + kMaxCalls / 2);
    _calls.push_back(std::move(call));
}

void NullAudioBackend::Reap() {
    double now = Now();
    std::erase_if(_voices, [&](const auto& kv) { return Finished(kv.second, now); });
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    Reap();
    if (!clip || clip->Samples() == 0) return 0;
    VoiceId id = _nextId++;
    _voices.emplace_back(id, Voice{clip, params, 0, Now()});
    // Testing the flag before the call avoids building an AudioCall, and copying the clip name,
    // when recording is off.
    if (_recording) Record({AudioCall::Op::Play, id, clip->Name(), params.gain, params.pitch, params.loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (!Find(voice)) return;
    // Find has ruled out a finished voice; the erase needs an iterator, hence the second lookup.
    auto it = FindVoice(_voices, voice);
    if (_recording) Record({AudioCall::Op::Stop, voice, it->second.clip->Name()});
    _voices.erase(it);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = FindVoice(_voices, voice);
    return it != _voices.end() && !Finished(it->second, Now());
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    Voice* v = Find(voice);
    if (!v) return;
    v->params.gain = gain;
    if (_recording) Record({AudioCall::Op::Gain, voice, v->clip->Name(), gain});
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Voice* v = Find(voice);
    if (!v) return;
    double now = Now();
    // Banks what was played at the old pitch. Without this, the whole span since `since` would be
    // counted again at the new pitch.
    v->position += (now - v->since) * v->params.pitch;
    v->since = now;
    v->params.pitch = pitch;
    if (_recording) Record({AudioCall::Op::Pitch, voice, v->clip->Name(), pitch});
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    if (!loop) {
        // Leaving a loop: the voice finishes the pass it is in.
        double now = Now();
        double len = v->clip->Length();
        double played = v->position + (now - v->since) * v->params.pitch;
        // Drops the whole passes: 7.5 seconds played of a 3-second clip leaves 7.5 - 3 * 2 = 1.5.
        // Left at 7.5, the voice would count as finished at once.
        v->position = len > 0 ? played - len * static_cast<double>(static_cast<long long>(played / len)) : 0;
        v->since = now;
    }
    v->params.loop = loop;
    if (_recording) Record({AudioCall::Op::Loop, voice, v->clip->Name(), loop ? 1.0f : 0.0f});
}

void NullAudioBackend::SetListenerGain(float gain) {
    _listenerGain = gain;
    if (_recording) Record({AudioCall::Op::ListenerGain, 0, {}, gain});
}

std::vector<NullAudioBackend::VoiceInfo> NullAudioBackend::PlayingVoices() const {
    std::vector<VoiceInfo> out;
    double now = Now();
    for (const auto& [id, v] : _voices)
        if (!Finished(v, now)) out.push_back({id, v.clip->Name(), v.params.gain, v.params.pitch, v.params.loop});
    return out;
}

std::vector<std::string> NullAudioBackend::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& c : _calls)
        if (c.op == AudioCall::Op::Play) out.push_back(c.clip);
    return out;
}

}  // namespace engine
