#pragma once
// Late-bound sprite atlases. A sprite packed into an atlas is stored without pixels; when it is loaded its
// atlas is looked up here by name, and when no live atlas has that name the request handlers are asked for
// it (the game's bundle manager answers by loading the atlas from its bundle).
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Asset;
class SpriteAtlas;

class SpriteAtlasManager {
public:
    using Callback = std::function<void(std::shared_ptr<Asset>)>;
    using Handler = std::function<void(const std::string& atlasName, const Callback& callback)>;

    static int AddRequestHandler(Handler handler);
    static void RemoveRequestHandler(int id);
    // A live atlas of that name, else the one a handler calls back with; null when none does.
    static std::shared_ptr<SpriteAtlas> Get(const std::string& atlasName);
    // Makes an atlas known by its name while anything holds it.
    static void Register(const std::shared_ptr<SpriteAtlas>& atlas);
    static std::shared_ptr<SpriteAtlas> FindLive(const std::string& atlasName);
    static void Reset();
};

}  // namespace engine
