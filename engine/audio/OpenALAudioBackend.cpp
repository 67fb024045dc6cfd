/*
 * Plays clips through OpenAL. Open sets up the device, the context and a pool of sources; Play
 * takes a source from the pool, attaches the PCM buffer for the clip's current version and returns
 * an id for the pair. The end of a sound is found by polling: a source that has run out stays tied
 * to its id until Stop or a later Play returns it to the pool. The same sweep in Play deletes
 * buffers whose clip has changed or gone.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"

namespace engine {
namespace {

// Enough for overlapping effects, two music channels and speech.
constexpr int kSourcePool = 32;

// An uploaded buffer. The weak pointer lets Reap see that the clip is gone without keeping it
// alive.
struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned version = 0;
    ALuint name = 0;
};

// A clip's data may change (SetData); each version gets its own buffer, kept while a voice plays it.
using BufferKey = std::pair<uint64_t, unsigned>;

// A sound that holds a source. The shared pointer keeps the clip alive meanwhile, and the key
// tells Reap which buffer must not be deleted yet.
struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    BufferKey buffer{};
};

// 16-bit PCM in one or two channels; wider layouts are folded to mono.
std::vector<int16_t> ToPcm16(const AudioClip& clip, ALenum* format) {
    const auto& data = clip.Data();
    int ch = clip.Channels();
    int outCh = ch <= 2 ? ch : 1;
    *format = outCh == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    std::vector<int16_t> pcm(static_cast<size_t>(clip.Samples()) * static_cast<size_t>(outCh));
    // Clamping comes first because a sample beyond the range would not fit in 16 bits. 1.0 becomes
    // 32767, -1.0 becomes -32767 and 0.5 rounds to 16384.
    auto conv = [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); };
    if (outCh == ch) {
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = conv(data[i]);
    } else {
        for (size_t f = 0; f < pcm.size(); ++f) {
            float sum = 0;
            // Samples are interleaved by frame: with 6 channels, frame 2 starts at index 12.
            // Dividing the sum by the channel count keeps the mix in the range of its inputs.
            for (int c = 0; c < ch; ++c) sum += data[f * static_cast<size_t>(ch) + static_cast<size_t>(c)];
            pcm[f] = conv(sum / static_cast<float>(ch));
        }
    }
    return pcm;
}

}  // namespace

struct OpenALAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> freeSources;
    std::unordered_map<VoiceId, Voice> voices;
    std::map<BufferKey, Buffer> buffers;
    VoiceId nextId = 1;
    bool warnedFull = false;

    bool SourceDone(ALuint source) const {
        // Starting from AL_STOPPED means that a query which writes nothing counts as done.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED || state == AL_INITIAL;
    }

    // Returns a source to the pool and invalidates `it`. The buffer has to be detached because
    // OpenAL refuses to delete one that is still attached to a source, and it is detached only
    // after the stop because a playing source does not accept the change.
    void Release(std::unordered_map<VoiceId, Voice>::iterator it) {
        alSourceStop(it->second.source);
        alSourcei(it->second.source, AL_BUFFER, 0);
        freeSources.push_back(it->second.source);
        voices.erase(it);
    }

    void Reap() {
        for (auto it = voices.begin(); it != voices.end();) {
            // Taken before Release, which erases `it`; the other iterators of an unordered_map
            // survive an erase.
            auto next = std::next(it);
            if (SourceDone(it->second.source)) Release(it);
            it = next;
        }
        // Runs after the voices are swept, so a buffer whose last voice was just released can go
        // in the same pass.
        for (auto it = buffers.begin(); it != buffers.end();) {
            auto clip = it->second.clip.lock();
            bool stale = !clip || clip->Version() != it->first.second;
            // A changed clip may still be sounding from its old buffer, so a stale buffer waits
            // until no voice has its key.
            bool inUse = std::any_of(voices.begin(), voices.end(),
                                     [&](const auto& kv) { return kv.second.buffer == it->first; });
            if (stale && !inUse) {
                alDeleteBuffers(1, &it->second.name);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(BufferKey{clip->Id(), clip->Version()});
        if (it != buffers.end()) return it->second.name;
        ALenum format = AL_FORMAT_MONO16;
        std::vector<int16_t> pcm = ToPcm16(*clip, &format);
        ALuint name = 0;
        // Clears any earlier error, so that the check below speaks only for the buffer calls made
        // here.
        alGetError();
        alGenBuffers(1, &name);
        alBufferData(name, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &name);
            return 0;
        }
        buffers[BufferKey{clip->Id(), clip->Version()}] = Buffer{clip, clip->Version(), name};
        return name;
    }

    Voice* Find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string* error) {
    auto impl = std::make_unique<Impl>();
    // OpenAL Soft reads its log level when it first starts; its probing would otherwise stay chatty.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    {
        QuietStderr quiet;  // the device libraries' probing; the caller reports the outcome in one line
        impl->device = alcOpenDevice(nullptr);
        if (impl->device) impl->context = alcCreateContext(impl->device, nullptr);
    }
    if (!impl->device) {
        if (error) *error = "no output device opens";
        return nullptr;
    }
    // Covers both a context that was not created and one that could not be made current, so only
    // an existing one is destroyed before the device closes.
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        if (error) *error = "no audio context on the device";
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    alGetError();
    for (int i = 0; i < kSourcePool; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        // A device may grant fewer sources than asked for; the pool then keeps those it got, and
        // only an empty pool is a failure.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3-D placement: plain stereo playback
        impl->freeSources.push_back(s);
    }
    if (impl->freeSources.empty()) {
        if (error) *error = "no audio sources on the device";
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    // The constructor is private, so make_unique cannot reach it. `name` stays valid after the
    // move because the string belongs to the still open device.
    auto backend = std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
    backend->_deviceName = name ? name : "";
    return backend;
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Teardown runs from the inside out: sources are stopped and deleted first so that no buffer is
// still attached, then the buffers, and the context and device last, since the deletions need a
// current context.
OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : _impl->voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        _impl->freeSources.push_back(v.source);
    }
    _impl->voices.clear();
    for (ALuint s : _impl->freeSources) alDeleteSources(1, &s);
    for (auto& [id, b] : _impl->buffers) alDeleteBuffers(1, &b.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_impl->context);
    alcCloseDevice(_impl->device);
}

VoiceId OpenALAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    if (!clip || clip->Samples() == 0) return 0;
    _impl->Reap();
    if (_impl->freeSources.empty()) {
        if (!_impl->warnedFull) Log::Warning("[Audio] Every audio source is busy; a sound was dropped");
        // Set once and never cleared, so a long shortage does not fill the log.
        _impl->warnedFull = true;
        return 0;
    }
    ALuint buffer = _impl->BufferFor(clip);
    // Checked before a source leaves the pool, so a failed upload does not cost one.
    if (!buffer) return 0;
    ALuint source = _impl->freeSources.back();
    _impl->freeSources.pop_back();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // OpenAL rejects a negative gain and a pitch of zero or less, so both values get a floor.
    alSourcef(source, AL_GAIN, std::max(params.gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(params.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // Sources are reused but ids count upward, so an old id does not reach the sound that now has
    // its source.
    VoiceId id = _impl->nextId++;
    _impl->voices[id] = Voice{source, clip, BufferKey{clip->Id(), clip->Version()}};
    return id;
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    auto it = _impl->voices.find(voice);
    if (it != _impl->voices.end()) _impl->Release(it);
}

bool OpenALAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = _impl->voices.find(voice);
    // Only asks for the state; being const in intent, it leaves a finished voice for a later Play
    // to collect.
    return it != _impl->voices.end() && !_impl->SourceDone(it->second.source);
}

void OpenALAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = _impl->Find(voice)) alSourcef(v->source, AL_GAIN, std::max(gain, 0.0f));
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = _impl->Find(voice)) alSourcef(v->source, AL_PITCH, std::max(pitch, 0.01f));
}

void OpenALAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = _impl->Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

}  // namespace engine
