#pragma once
// Spoken audio as the speech service sends it: a WAV file in standard Base64.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class AudioConverter {
public:
    // Null when the text is not Base64 or the WAV cannot be read; throws UnsupportedBitDepth as the reader does.
    static std::shared_ptr<engine::AudioClip> ConvertBase64StringToAudioClip(std::string_view text);
    // Standard alphabet, padding optional; none on any other character.
    static std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);
    static std::string EncodeBase64(const std::vector<uint8_t>& bytes);
};

}  // namespace game
