/*
 * Turns stored sprite entries into assets and hands out their sprites. Decode picks one of two
 * forms from the metadata: a sprite built at once over its own image, or just an atlas name that
 * GetSprite resolves when called. RegisterDecoders connects this decoder and the atlas one to the
 * registry, and has to run before bundles load those kinds.
 */
#include "engine/assets/SpriteAsset.h"

#include <atomic>

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"

namespace engine {

SpriteAsset::SpriteAsset(std::string path, std::shared_ptr<Sprite> sprite)
    : Asset(std::move(path), AssetKind::Sprite), _sprite(std::move(sprite)) {}

SpriteAsset::SpriteAsset(std::string path, std::string atlasName)
    : Asset(std::move(path), AssetKind::Sprite), _atlasName(std::move(atlasName)) {}

// Reports failure through `error` alone and leaves logging to the registered decoder. Empty
// metadata is allowed and acts like an empty object.
std::shared_ptr<SpriteAsset> SpriteAsset::Decode(const AssetSource& s, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    Json meta = Json::object();
    if (!s.meta.empty()) {
        auto parsed = JsonUtil::ParseBounded(s.meta);
        if (!parsed || !parsed->is_object()) return fail("its metadata is not a JSON object");
        meta = std::move(*parsed);
    }
    // An atlas name settles the matter: the image data, border and pivot are not looked at.
    if (auto a = meta.find("atlas"); a != meta.end()) {
        if (!a->is_string() || a->get<std::string>().empty()) return fail("its atlas name is not a string");
        return std::make_shared<SpriteAsset>(std::string(s.path), a->get<std::string>());
    }
    std::string texError;
    // Decoded when it is first drawn.
    auto tex = Texture::LoadMemoryDeferred(s.data, std::string(s.path), &texError);
    if (!tex) return fail("not an image: " + texError);
    SpriteBorder border;
    // A malformed border refuses the sprite, while a malformed pivot further down is passed over
    // and the sprite keeps the one it was created with.
    if (auto b = meta.find("border"); b != meta.end()) {
        if (!b->is_array() || b->size() != 4 || !(*b)[0].is_number() || !(*b)[1].is_number() || !(*b)[2].is_number() ||
            !(*b)[3].is_number())
            return fail("border must be [left, bottom, right, top]");
        border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    }
    auto sprite = Sprite::Create(tex, {}, border);
    if (auto p = meta.find("pivot");
        p != meta.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
        sprite->pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    // The asset comes first because the sprite takes its name from it: "ui/coin.png" gives "coin".
    auto asset = std::make_shared<SpriteAsset>(std::string(s.path), sprite);
    sprite->name = asset->Name();
    return asset;
}

std::shared_ptr<Sprite> SpriteAsset::GetSprite() {
    // An atlas sprite never fills _sprite, so each call goes to the atlas again.
    if (_sprite || _atlasName.empty()) return _sprite;
    auto atlas = SpriteAtlasManager::Get(_atlasName);
    if (!atlas) {
        Log::Error("[Sprite] The atlas " + _atlasName + " of " + Path() + " cannot be loaded");
        return nullptr;
    }
    // The file name without extension is the key, so it has to match the sprite's name in the
    // atlas table.
    auto sprite = atlas->GetSprite(Name());
    if (!sprite) Log::Error("[Sprite] The atlas " + _atlasName + " holds no sprite " + Name());
    // Kept only while someone uses it: the atlas lives as long as its sprites.
    return sprite;
}

void SpriteAsset::RegisterDecoders() {
    static std::atomic<bool> installed{false};
    // The exchange returns the old value, so only the first call registers; later ones cannot
    // overwrite a decoder that was replaced since.
    if (installed.exchange(true)) return;
    AssetDecoders::Register(AssetKind::Sprite, [](const AssetSource& s) -> std::shared_ptr<Asset> {
        std::string error;
        auto asset = Decode(s, &error);
        if (!asset) Log::Error("[Sprite] Cannot decode " + std::string(s.path) + ": " + error);
        return asset;
    });
    AssetDecoders::Register(AssetKind::Atlas, [](const AssetSource& s) -> std::shared_ptr<Asset> {
        std::string error;
        auto atlas = SpriteAtlas::Decode(s, &error);
        if (!atlas) Log::Error("[Sprite] Cannot decode the atlas " + std::string(s.path) + ": " + error);
        return atlas;
    });
}

}  // namespace engine
