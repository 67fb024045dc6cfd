#pragma once
// A sprite stored in a bundle. Either a PNG of its own (metadata {"border": [l, b, r, t], "pivot": [x, y]},
// both optional) or, for a sprite packed into an atlas, no pixels and the metadata {"atlas": "Name"}: its
// rectangle, pivot and borders come from that atlas, bound when the sprite is first asked for.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAsset : public Asset {
public:
    SpriteAsset(std::string path, std::shared_ptr<Sprite> sprite);  // a sprite of its own
    SpriteAsset(std::string path, std::string atlasName);           // bound late to an atlas

    static std::shared_ptr<SpriteAsset> Decode(const AssetSource& source, std::string* error = nullptr);
    // Decoders for the sprite and atlas kinds (idempotent).
    static void RegisterDecoders();

    // The sprite; for an atlas sprite, from its atlas (late binding). Null, logged, when the atlas cannot be
    // had or does not hold the sprite.
    std::shared_ptr<Sprite> GetSprite();
    const std::string& AtlasName() const { return _atlasName; }

private:
    std::shared_ptr<Sprite> _sprite;
    std::string _atlasName;
};

}  // namespace engine
