#pragma once
// A region of a texture with nine-slice borders, as images draw it.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;  // texture pixels, y from the bottom row
    SpriteBorder border;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rectangle
    std::string name;
    // The atlas a packed sprite comes from: kept alive while the sprite is.
    std::shared_ptr<const void> atlas;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {}, SpriteBorder border = {});
    Vec2 size() const { return {rect.width, rect.height}; }
    // Texture coordinates (0..1) of a point given in sprite pixels from its lower-left corner.
    Vec2 UvAt(Vec2 spritePixel) const;
    // Alpha at a point in sprite pixels; 1 when the texture keeps no pixels.
    float AlphaAt(Vec2 spritePixel) const;

    // Loads by asset path through the resolver (the game's resolver reads the bundles), else a PNG file
    // under the streaming-assets folder (a "name.png.json" beside it may give {"border": [l, b, r, t]});
    // cached by path while in use.
    // Null, with an error logged, when it cannot be loaded.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    using Resolver = std::function<std::shared_ptr<Sprite>(const std::string& path)>;
    static void SetResolver(Resolver resolver);
    // Folder relative paths are read from (default, when empty: the streaming-assets folder).
    static void SetRoot(std::string folder);
    static void ClearCache();
    // The path a sprite was loaded from (templates write it back); empty for sprites made in code.
    std::string assetPath;
};

}  // namespace engine
