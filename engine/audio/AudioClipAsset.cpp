/*
 * Registers the audio clip decoder, which passes an asset's bytes to AudioClip::Decode with its
 * path as the clip name, and logs the reason and returns null on failure.
 */
#include "engine/audio/AudioClipAsset.h"

#include "engine/base/Log.h"

namespace engine {

void AudioClipAsset::RegisterDecoder() {
    AssetDecoders::Register(AssetKind::AudioClip, [](const AssetSource& s) -> std::shared_ptr<Asset> {
        std::string error;
        auto clip = AudioClip::Decode(s.data, std::string(s.path), &error);
        if (!clip) {
            Log::Error("[Audio] Cannot decode " + std::string(s.path) + ": " + error);
            return nullptr;
        }
        return std::make_shared<AudioClipAsset>(std::string(s.path), std::move(clip));
    });
}

}  // namespace engine
