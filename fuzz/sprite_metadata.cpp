// Sprite and atlas metadata come from bundles that may have been downloaded: any metadata must decode or be
// refused without a crash, and every rectangle an atlas accepts lies on its page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/base/Log.h"

namespace {

// A 16 x 16 page.
const unsigned char kPage[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                               0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00,
                               0x00, 0x1f, 0xf3, 0xff, 0x61, 0x00, 0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0x9c, 0x63, 0x38, 0x91, 0x62, 0xf4, 0x9f, 0x12, 0xcc, 0x30, 0x6a, 0xc0, 0xa8, 0x01,
                               0xa3, 0x06, 0x0c, 0x17, 0x03, 0x00, 0xfa, 0x84, 0x5d, 0x1f, 0xdb, 0x1a, 0xcf, 0xf5,
                               0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    const std::string_view page(reinterpret_cast<const char*>(kPage), sizeof kPage);
    const std::string_view meta(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        engine::AssetSource source{"Sprite/Fuzz.spriteatlas", engine::AssetKind::Atlas, page, meta};
        auto atlas = engine::SpriteAtlas::Decode(source, &error);
        if (!atlas) return 0;
        for (const std::string& name : atlas->SpriteNames()) {
            const auto* entry = atlas->Find(name);
            if (!entry) __builtin_trap();
            const engine::Rect& r = entry->rect;
            if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.xMax() > 16 || r.yMax() > 16) __builtin_trap();
            atlas->GetSprite(name);
        }
    } else {
        engine::AssetSource source{"Sprite/Fuzz.png", engine::AssetKind::Sprite, page, meta};
        if (auto sprite = engine::SpriteAsset::Decode(source, &error)) {
            // An atlas sprite binds late: with no atlas loaded it must say so, not crash.
            sprite->GetSprite();
        }
    }
    return 0;
}
