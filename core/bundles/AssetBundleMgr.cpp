/*
 * Passes asset calls on to the single BundleManager and answers false, null or nothing while there
 * is none. Downloads by path list are keyed by an identifier held in a shared set.
 */
#include "core/bundles/AssetBundleMgr.h"

namespace game {

bool AssetBundleMgr::ExistAsset(const std::string& path, bool checkFile) {
    return BundleManager::Instance && BundleManager::Instance->Exist(path, checkFile);
}

void AssetBundleMgr::DownLoadBundle(const std::vector<std::string>& paths, const std::string& identifier,
                                    std::function<void(bool)> callback) {
    // While an identifier is in flight, a second call with it is dropped and its callback never
    // runs.
    if (!Loading.insert(identifier).second) return;
    auto done = [identifier, callback = std::move(callback)](bool ok) {
        Loading.erase(identifier);
        if (callback) callback(ok);
    };
    if (!BundleManager::Instance) {
        done(false);
        return;
    }
    BundleManager::Instance->ManualDownloadBundle(paths, std::move(done));
}

void AssetBundleMgr::Unload(const std::string& path, bool unloadAssets) {
    if (BundleManager::Instance) BundleManager::Instance->Unload(path, unloadAssets);
}

void AssetBundleMgr::UnloadAbAndAssets(const std::string& path) {
    if (path.empty()) return;
    Unload(path, true);
}

std::optional<std::string> AssetBundleMgr::LoadBytes(const std::string& path) {
    auto asset = LoadBundle<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    // The bytes are copied out and the handle dropped before the unload, which asks for the assets
    // to go too.
    std::string bytes = asset->Bytes();
    asset.reset();
    UnloadAbAndAssets(path);
    return bytes;
}

}  // namespace game
