#pragma once
// A sprite atlas: one packed texture page and, by sprite name, each sprite's rectangle, pivot and nine-slice
// borders. Stored in a bundle as a ".spriteatlas" entry: the data is the page as PNG, the metadata JSON
//   {"packables": [sprite folders], "size": [w, h],
//    "sprites": {"name": {"rect": [x, y, w, h], "pivot": [x, y], "border": [l, b, r, t]}}}
// with rectangles in page pixels, y from the bottom row, and pivots as fractions of the rectangle.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas : public Asset, public std::enable_shared_from_this<SpriteAtlas> {
public:
    struct Entry {
        Rect rect;
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border;
    };

    SpriteAtlas(std::string path, std::shared_ptr<Texture> page, std::map<std::string, Entry> entries);

    // Null, with the reason in `error`, for a page that is no image or a table that does not fit it.
    static std::shared_ptr<SpriteAtlas> Decode(const AssetSource& source, std::string* error = nullptr);

    // The atlas's name: its asset path's file name without extension.
    const std::string& AtlasName() const { return _name; }
    const std::shared_ptr<Texture>& Page() const { return _page; }
    // The sprite of that name, sharing the page (and keeping this atlas alive); null for an unknown name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name);
    const Entry* Find(const std::string& name) const;
    std::vector<std::string> SpriteNames() const;
    size_t SpriteCount() const { return _entries.size(); }

private:
    std::string _name;
    std::shared_ptr<Texture> _page;
    std::map<std::string, Entry> _entries;
    std::map<std::string, std::weak_ptr<Sprite>> _made;
};

}  // namespace engine
