/*
 * Builds clips of interleaved float samples, either silent through Create or decoded from memory
 * by libsndfile. Decode hands libsndfile a set of callbacks over a MemoryReader, checks the
 * reported layout, then has Create allocate the buffer that it fills. Samples pass through
 * Sanitize both there and in SetData. Throughout, _data holds exactly _frames * _channels floats,
 * which the offset arithmetic in SetData and GetData depends on.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {

// Atomic, so clips made on different threads still get distinct ids; counting starts at 1.
std::atomic<uint64_t> g_nextClipId{1};

// The product is taken in 64 bits. The total limit is 67108864 samples, so a stereo clip may have
// 33554432 frames but not one more.
bool WithinBounds(int64_t frames, int channels, int frequency) {
    return frames >= 0 && channels >= 1 && channels <= AudioClip::kMaxChannels && frequency >= 1 &&
           frequency <= AudioClip::kMaxFrequency && frames * channels <= AudioClip::kMaxTotalSamples;
}

// libsndfile reads through these from a byte range in memory.
struct MemoryReader {
    std::string_view bytes;
    sf_count_t pos = 0;
};

sf_count_t VioLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}

sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    sf_count_t size = static_cast<sf_count_t>(r->bytes.size());
    // Any other whence counts from the start. With 100 bytes, SEEK_END and -10 give 90, while +10
    // is clamped to 100.
    sf_count_t base = whence == SEEK_CUR ? r->pos : whence == SEEK_END ? size : 0;
    r->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return r->pos;
}

sf_count_t VioRead(void* ptr, sf_count_t count, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    sf_count_t left = static_cast<sf_count_t>(r->bytes.size()) - r->pos;
    // A short count tells libsndfile the data has ended. VioSeek keeps pos within the bytes, so
    // left is not negative.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(ptr, r->bytes.data() + r->pos, static_cast<size_t>(n));
    r->pos += n;
    return n;
}

sf_count_t VioWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t VioTell(void* user) {
    return static_cast<MemoryReader*>(user)->pos;
}

// Out-of-range and NaN samples would blow up a mixer further down.
float Sanitize(float s) {
    return s == s ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency, bool stream)
    : _name(std::move(name)),
      _frames(frames),
      _channels(channels),
      _frequency(frequency),
      _stream(stream),
      _data(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f),
      _id(g_nextClipId.fetch_add(1)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    if (!WithinBounds(lengthSamples, channels, frequency)) return nullptr;
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency, stream));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AudioClip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("no data");
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    // No handle exists after a failed open, so the reason comes from libsndfile's global error
    // state.
    if (!file) return fail(sf_strerror(nullptr));
    struct Closer {
        SNDFILE* f;
        // Closes the handle on every return below, while reader and io, declared earlier, are
        // still alive.
        ~Closer() { sf_close(f); }
    } closer{file};
    if (!WithinBounds(info.frames, info.channels, info.samplerate) || info.frames > INT32_MAX)
        return fail("unsupported layout (" + std::to_string(info.channels) + " channels, " +
                    std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) + " frames)");
    auto clip = Create(std::move(name), static_cast<int>(info.frames), info.channels, info.samplerate);
    if (!clip) return fail("unsupported layout");
    // Counts frames, not floats: each frame fills _channels entries.
    sf_count_t got = sf_readf_float(file, clip->_data.data(), info.frames);
    if (got < info.frames) {
        // A truncated file keeps what could be read rather than a tail of silence of made-up length.
        clip->_frames = static_cast<int>(std::max<sf_count_t>(got, 0));
        // Keeps the buffer in step with _frames: 600 stereo frames read out of 1000 leave 1200
        // floats.
        clip->_data.resize(static_cast<size_t>(clip->_frames) * static_cast<size_t>(clip->_channels));
    }
    for (float& s : clip->_data) s = Sanitize(s);
    return clip;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > _frames) return false;
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(_channels);
    // An offset equal to _frames is accepted and copies nothing. In a stereo clip of 100 frames,
    // offset 90 starts at float 180 and leaves room for 20.
    size_t n = std::min(data.size(), _data.size() - start);
    for (size_t i = 0; i < n; ++i) _data[start + i] = Sanitize(data[i]);
    ++_version;
    return true;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > _frames) return false;
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(_channels);
    // When fewer samples remain than out can hold, the rest of out is left untouched.
    size_t n = std::min(out.size(), _data.size() - start);
    std::copy_n(_data.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
    return true;
}

}  // namespace engine
