#pragma once
// The game's facade over the bundle system: every loader of the game loads, checks, downloads and
// releases assets here, by asset path.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/bundles/BundleManager.h"

namespace game {

class AssetBundleMgr {
public:
    // Identifiers of the on-demand downloads in flight.
    static inline std::set<std::string> Loading;

    template <class T = engine::Asset>
    static std::shared_ptr<T> LoadBundle(const std::string& path) {
        if (!BundleManager::Instance) return nullptr;
        return BundleManager::Instance->Load<T>(path);
    }
    static bool ExistAsset(const std::string& path, bool checkFile);
    // Whether the bundle catalogue lists the asset, without logging.
    static bool InCatalogue(const std::string& path) {
        return BundleManager::Instance && BundleManager::Instance->Contains(path);
    }
    static void DownLoadBundle(const std::vector<std::string>& paths, const std::string& identifier,
                               std::function<void(bool)> callback = nullptr);
    static void Unload(const std::string& path, bool unloadAssets);
    static void UnloadAbAndAssets(const std::string& path);

    // The bytes of a bytes/text asset, loaded and released at once (config tables, level files).
    static std::optional<std::string> LoadBytes(const std::string& path);
};

}  // namespace game
