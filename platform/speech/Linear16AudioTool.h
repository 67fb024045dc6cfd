#pragma once
// Our WAV reader for spoken words: integer PCM of 8, 16, 24 or 32 bits into an audio clip. The reader trusts
// no header field: every offset and size is checked against the bytes there are, and a file that claims
// more than it holds fails instead of being read past its end.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

// A bit depth the reader does not decode; the message is the depth followed by " bit depth isn't supported".
class UnsupportedBitDepth : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Linear16AudioTool {
public:
    static std::shared_ptr<engine::AudioClip> ToAudioClip(std::span<const uint8_t> bytes) {
        return ToAudioClip(bytes, 0, "Audio");
    }
    // Null (with the reason in `error`) when the header or the sizes do not fit the bytes; throws
    // UnsupportedBitDepth for a depth other than 8, 16, 24 or 32.
    static std::shared_ptr<engine::AudioClip> ToAudioClip(std::span<const uint8_t> fileBytes, int offsetSamples,
                                                          const std::string& name, std::string* error = nullptr);
    // The name of a WAV format code; an unknown code warns and gives "".
    static std::string FormatCode(uint16_t code);
};

}  // namespace game
