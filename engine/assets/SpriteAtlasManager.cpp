/*
 * Finds sprite atlases by name using two process-wide stores: a map of weak pointers and a list of
 * request handlers. Get looks in the map first, asks the handlers on a miss, and registers the
 * answer when its name matches the request. Reset empties both stores.
 */
#include "engine/assets/SpriteAtlasManager.h"

#include <map>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/base/CallbackList.h"

namespace engine {
namespace {
// Main thread only, like every asset load.
CallbackList<const std::string&, const SpriteAtlasManager::Callback&>& Handlers() {
    static CallbackList<const std::string&, const SpriteAtlasManager::Callback&> handlers;
    return handlers;
}
std::map<std::string, std::weak_ptr<SpriteAtlas>>& Live() {
    static std::map<std::string, std::weak_ptr<SpriteAtlas>> live;
    return live;
}
}  // namespace

int SpriteAtlasManager::AddRequestHandler(Handler handler) {
    return Handlers().Add(std::move(handler));
}

void SpriteAtlasManager::RemoveRequestHandler(int id) {
    Handlers().Remove(id);
}

void SpriteAtlasManager::Register(const std::shared_ptr<SpriteAtlas>& atlas) {
    if (atlas) Live()[atlas->AtlasName()] = atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::FindLive(const std::string& atlasName) {
    auto it = Live().find(atlasName);
    if (it == Live().end()) return nullptr;
    auto atlas = it->second.lock();
    // The atlas has died, so its entry goes too and the map does not collect stale names.
    if (!atlas) Live().erase(it);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::Get(const std::string& atlasName) {
    if (auto atlas = FindLive(atlasName)) return atlas;
    std::shared_ptr<SpriteAtlas> answered;
    // Handlers have to call back before Invoke returns, because the callback writes to a local of
    // this call.
    Handlers().Invoke(atlasName, [&answered](std::shared_ptr<Asset> asset) {
        // The first atlas wins; null and other asset types fail the cast and are ignored.
        if (auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(asset); atlas && !answered) answered = atlas;
    });
    // An atlas with another name is returned but not registered.
    if (answered && answered->AtlasName() == atlasName) Register(answered);
    return answered;
}

void SpriteAtlasManager::Reset() {
    Handlers().Clear();
    Live().clear();
}

}  // namespace engine
