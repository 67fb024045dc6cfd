#pragma once
// An audio clip as a bundle asset: the bundle layer decodes WAV entries into these once the decoder is
// registered.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipAsset : public Asset {
public:
    AudioClipAsset(std::string path, std::shared_ptr<AudioClip> clip)
        : Asset(std::move(path), AssetKind::AudioClip), _clip(std::move(clip)) {}
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }

    // Installs the decoder for audio entries (again, if something reset it). Bad data is logged and
    // gives no asset.
    static void RegisterDecoder();

private:
    std::shared_ptr<AudioClip> _clip;
};

}  // namespace engine
