/*
 * Reads a WAV held in memory into float samples and builds an audio clip from them. ToAudioClip
 * takes the header fields at their fixed places, finds the data size behind the format chunk,
 * decodes the samples by bit depth and hands whole frames to the clip. The checks come before the
 * reads and divisions that rely on them, so their order matters.
 */
#include "platform/speech/Linear16AudioTool.h"

#include <vector>

#include "engine/base/Log.h"

namespace game {

namespace {

uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The caller must have checked that four bytes exist at this position. The value is put together
// unsigned because a top byte of 128 or more would not fit a signed shift.
int32_t I32(std::span<const uint8_t> b, size_t at) {
    const uint32_t v = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                       (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    return static_cast<int32_t>(v);
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::string Linear16AudioTool::FormatCode(uint16_t code) {
    switch (code) {
        case 1:
            return "PCM";
        case 2:
            return "ADPCM";
        case 3:
            return "IEEE";
        case 7:
            return "\xCE\xBC-law";
        case 65534:
            return "WaveFormatExtensable";
        default:
            engine::Log::Warning("Unknown wav code format:" + std::to_string(code));
            return "";
    }
}

std::shared_ptr<engine::AudioClip> Linear16AudioTool::ToAudioClip(std::span<const uint8_t> bytes, int offsetSamples,
                                                                  const std::string& name, std::string* error) {
    // The fixed part of the header: up to the bits per sample at 34.
    if (bytes.size() < 36) {
        Fail(error, "shorter than a WAV header");
        return nullptr;
    }
    const int32_t formatSize = I32(bytes, 16);
    // Called for its warning about an unknown code; the name is dropped, and the bit depth alone
    // chooses the decoding.
    FormatCode(U16(bytes, 20));
    const int channels = U16(bytes, 22);
    const int32_t sampleRate = I32(bytes, 24);
    const int bits = U16(bytes, 34);
    // Thrown before the size checks, so an unsupported depth raises the exception even when the
    // sizes are wrong too, and `error` stays untouched.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw UnsupportedBitDepth(std::to_string(bits) + " bit depth isn't supported");
    if (formatSize < 0) {
        Fail(error, "negative format chunk size");
        return nullptr;
    }
    // The data chunk is expected directly after the format chunk. With a format size of 16 the
    // data size is read at 40 and the samples start at 44. The 64-bit sum cannot wrap.
    const uint64_t headerOffset = 24ull + static_cast<uint64_t>(formatSize);
    if (headerOffset + 4 > bytes.size()) {
        Fail(error, "the data size lies past the end");
        return nullptr;
    }
    const int32_t dataSize = I32(bytes, static_cast<size_t>(headerOffset));
    const uint64_t start = headerOffset + 4;
    if (dataSize < 0 || start + static_cast<uint64_t>(dataSize) > bytes.size()) {
        Fail(error, "the samples run past the end");
        return nullptr;
    }
    // Zero channels would make the frame count below divide by zero.
    if (channels <= 0 || sampleRate <= 0) {
        Fail(error, "no channels or no sample rate");
        return nullptr;
    }
    const size_t width = static_cast<size_t>(bits / 8);
    // Counts samples over all channels; a partial sample at the end is dropped, so 5 bytes at 16
    // bits give 2.
    const size_t count = static_cast<size_t>(dataSize) / width;
    std::vector<float> samples(count);
    const uint8_t* p = bytes.data() + start;
    for (size_t i = 0; i < count; ++i, p += width) {
        switch (bits) {
            // Unsigned and centred at 128.
            case 8:
                samples[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
                break;
            case 16:
                samples[i] = static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32767.0f;
                break;
            case 24: {
                // The three bytes fill the top of the 32-bit word, which puts the sign bit in
                // place: 0x400000 becomes 0x40000000 and so 0.5.
                const uint32_t v = (static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                   (static_cast<uint32_t>(p[2]) << 24);
                samples[i] = static_cast<float>(static_cast<double>(static_cast<int32_t>(v)) * (1.0 / 2147483648.0));
                break;
            }
            default: {
                const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                   (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
                samples[i] = static_cast<float>(static_cast<double>(static_cast<int32_t>(v)) * (1.0 / 2147483648.0));
                break;
            }
        }
    }
    const size_t frames = count / static_cast<size_t>(channels);
    if (frames > static_cast<size_t>(INT32_MAX)) {
        Fail(error, "too many samples");
        return nullptr;
    }
    auto clip = engine::AudioClip::Create(name, static_cast<int>(frames), channels, sampleRate, false);
    if (!clip) {
        Fail(error, "the clip's channels, rate or length are out of bounds");
        return nullptr;
    }
    // Cuts an incomplete last frame, as the clip was sized in whole frames: 7 stereo samples give
    // 3 frames, and 6 samples are kept.
    samples.resize(frames * static_cast<size_t>(channels));
    if (!samples.empty() && !clip->SetData(samples, offsetSamples)) {
        Fail(error, "the sample offset lies outside the clip");
        return nullptr;
    }
    return clip;
}

}  // namespace game
