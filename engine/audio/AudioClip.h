#pragma once
// Decoded PCM: interleaved float samples in [-1, 1], a channel count and a sample rate. Clips are shared:
// a source that plays one keeps it alive until the voice ends, so a cache may drop it at any time.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Bounds on anything decoded or made: enough for long music, small enough to refuse nonsense headers.
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxFrequency = 384000;
    static constexpr int64_t kMaxTotalSamples = 64ll << 20;

    // An empty (silent) clip of `lengthSamples` frames; null when a bound is broken.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream = false);
    // WAV, Ogg, FLAC ... from bytes in memory. Null, with the reason in `error`, on bad or unreadable data.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name, std::string* error = nullptr);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Frames (samples per channel).
    int Samples() const { return _frames; }
    // Seconds.
    float Length() const { return _frequency > 0 ? static_cast<float>(_frames) / static_cast<float>(_frequency) : 0; }
    bool Stream() const { return _stream; }

    // Writes interleaved samples from frame `offsetSamples` on; what does not fit is dropped. False when the
    // offset lies outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> out, int offsetSamples) const;
    const std::vector<float>& Data() const { return _data; }

    // Unique per clip for the whole run; the version moves on every SetData (back ends re-upload).
    uint64_t Id() const { return _id; }
    unsigned Version() const { return _version; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip(std::string name, int frames, int channels, int frequency, bool stream);

    std::string _name;
    int _frames;
    int _channels;
    int _frequency;
    bool _stream;
    std::vector<float> _data;
    uint64_t _id;
    unsigned _version = 0;
};

}  // namespace engine
