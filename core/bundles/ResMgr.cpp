/*
 * Reads built-in resources from disk on first request, decodes them and shares them through a
 * cache keyed by the path without extension. Load and LoadInstance both go through LoadAsset, so
 * repeat requests get the same object while it stays cached. Entries leave through
 * ForceUnloadAssets, which spares those held elsewhere, or through SetRoot, which empties the
 * cache.
 */
#include "core/bundles/ResMgr.h"

#include <map>

#include "core/GameMgr.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/loop/Routine.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
std::string g_root;
std::map<std::string, std::shared_ptr<engine::Asset>> g_cache;

// Resource paths come from the game's own tables, but keep them inside the folder all the same.
bool SafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t pos = 0;
    // The <= gives a trailing slash one more pass: for "UI/", pos reaches 3, the size, and the
    // empty last part is rejected.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return true;
}

std::string Root() {
    return g_root.empty() ? engine::Paths::Join(engine::Paths::StreamingAssetsPath(), "Resources") : g_root;
}
}  // namespace

void ResMgr::SetRoot(std::string root) {
    g_root = std::move(root);
    // Cache keys do not include the root, so old entries would otherwise answer for the new
    // folder.
    g_cache.clear();
}

std::shared_ptr<engine::Asset> ResMgr::LoadAsset(const std::string& path) {
    if (!SafeResourcePath(path)) return nullptr;
    if (auto it = g_cache.find(path); it != g_cache.end()) return it->second;
    static const char* const kExtensions[] = {".json",        ".prefab", ".asset", ".png",
                                              ".spriteatlas", ".wav",    ".bytes", ".txt"};
    // Order decides when several files share a name: .json wins over .prefab. The first file read
    // ends the search even if decoding fails; that null is not cached, so the next call tries
    // again.
    for (const char* ext : kExtensions) {
        std::string file = engine::Paths::Join(Root(), path + ext);
        auto bytes = engine::Files::ReadAll(file, 64u << 20);
        if (!bytes) continue;
        std::string assetPath = path + ext;
        engine::AssetSource src{assetPath, engine::AssetKindForPath(assetPath), *bytes, {}};
        auto asset = engine::AssetDecoders::Decode(src);
        if (asset) g_cache[path] = asset;
        return asset;
    }
    return nullptr;
}

engine::Node* ResMgr::LoadInstance(const std::string& path, engine::Node* parent) {
    auto asset = LoadAsset(path);
    if (!asset) return nullptr;
    return engine::TemplateInstantiator::Instantiate(*asset, parent);
}

void ResMgr::ForceUnloadAssets() {
    for (auto it = g_cache.begin(); it != g_cache.end();) {
        // A count of 1 means the cache is the sole owner.
        if (it->second.use_count() == 1)
            it = g_cache.erase(it);
        else
            ++it;
    }
}

namespace {
engine::Routine FreeGameAssets() {
    if (UIMgr::Inst) UIMgr::Inst->RemoveUnUsePage();
    // The removed pages go at the end of this frame; what they held is free after it.
    co_await engine::NextFrame();
    ResMgr::ForceUnloadAssets();
}
}  // namespace

void ResMgr::UnloadGameAssets() {
    // The delayed path needs GameMgr to run the routine; without it, resources are dropped at
    // once.
    if (GameMgr::Inst)
        GameMgr::Inst->StartRoutine(FreeGameAssets());
    else
        ForceUnloadAssets();
}

}  // namespace game
