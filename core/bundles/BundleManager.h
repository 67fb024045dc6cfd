/*
 * Declares a component reached through a static pointer, and a small companion component that ties
 * a bundle to the nodes made from it. Create sets the pointer, and the Init routine must then run
 * to its end before HasInit can be true. Typed loads go through the untyped LoadAsset and add a
 * cast. A BundleAssetHandle passes its node to the manager on Register and withdraws it on
 * destruction.
 */
#pragma once
// The asset-bundle system's front: a component on the game-manager object that owns the catalogue, the
// loader and the downloader, loads assets by asset path and counts references on open bundles.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bundles/BundleDataManager.h"
#include "core/bundles/BundleDownloaderManager.h"
#include "core/bundles/BundleLoader.h"
#include "engine/object/Component.h"
#include "engine/object/Node.h"

namespace game {

class BundleManager : public engine::Component {
    ENGINE_COMPONENT(BundleManager)

public:
    // Null before Create and after the manager is gone, so code that can run at either time must
    // check it.
    static inline BundleManager* Instance = nullptr;

    static BundleManager* Create(engine::Node* go);
    static void Destroy();

    BundleManager();
    ~BundleManager() override;

    engine::Routine Init(EBundleRuntimeEnv env);

    template <class T = engine::Asset>
    std::shared_ptr<T> Load(const std::string& path) {
        auto asset = LoadAsset(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        // Logged only when something was loaded but has another type; a load that failed has
        // already been logged by LoadAsset.
        if (asset && !typed) D_LoadTypeMismatch(path);
        return typed;
    }
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path);
    std::shared_ptr<AssetRequest> LoadAsync(const std::string& path, AssetRequest::Callback onComplete = nullptr);
    bool Exist(const std::string& path, bool checkFile);
    bool Contains(const std::string& path) const { return _dataManager && _dataManager->Contains(path); }
    std::vector<std::string> GetAssetPathsByFolder(const std::string& path);
    void Unload(const std::string& path, bool unloadAssets);
    void Unload(const std::shared_ptr<AssetRequest>& request, bool unloadAssets);
    void UnloadByBundleName(const std::string& bundleName, bool unloadAssets);
    void UnloadSelectedBundles(const std::set<std::string>& bundleNames, bool unloadAssets);
    void UnloadAllBundles();
    std::shared_ptr<BundleSetDownloaderRequest> ManualDownloadBundle(
        const std::string& path, std::function<void(bool)> callback,
        std::function<void(uint64_t, uint64_t)> progressCallback = nullptr);
    std::shared_ptr<BundleSetDownloaderRequest> ManualDownloadBundle(
        const std::vector<std::string>& pathArray, std::function<void(bool)> callback,
        std::function<void(uint64_t, uint64_t)> progressCallback = nullptr);
    void DeleteBundle(const std::string& path);
    void RequestAtlas(const std::string& atlasName,
                      const std::function<void(std::shared_ptr<engine::Asset>)>& callback);
    void TryPrewarmShaders();
    // Reached from both Destroy and OnDestroy, so it has to bear being run twice on one manager.
    void Release();

    // Bundle asset handles: objects made from a bundle's template, released with the last of them.
    void RegisterHandle(const std::string& bundleName, engine::Node* go);
    void UnregisterHandle(const std::string& bundleName, engine::Node* go);

    // These three pointers are borrowed: the manager keeps ownership. Loader and Downloader return
    // null until Init has created the part in question.
    BundleDataManager* DataManager() { return _dataManager.get(); }
    BundleDownloaderManager* Downloader() { return _downloader.get(); }
    BundleLoader* Loader() { return _loader.get(); }
    bool HasInit() const { return _hasInit; }
    const std::string& BundleVersion() const { return _bundleVersion; }
    int BundleCode() const { return _bundleCode; }

    // Nodes per bundle name, not owned. UnregisterHandle removes an entry together with its last
    // node, and Release clears the map without unloading per name.
    std::map<std::string, std::vector<engine::Node*>> BundleGoListManager;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Defined in the .cpp, so the Load template can report an error without this header including
    // the logger.
    static void D_LoadTypeMismatch(const std::string& path);
    static void InstallAssetSources();
    static void RemoveAssetSources();

    // Declared before the loader and downloader so that it is destroyed after them, as members are
    // destroyed in reverse order and both were given a raw pointer to it.
    std::unique_ptr<BundleDataManager> _dataManager;
    std::unique_ptr<BundleLoader> _loader;
    std::unique_ptr<BundleDownloaderManager> _downloader;
    // True from the end of a successful Init until Release.
    bool _hasInit = false;
    int _atlasRequestId = 0;  // our answer to the engine's atlas requests while enabled
    // Copied from the catalogue at the end of Init; empty, with a code of 0, before that.
    std::string _bundleVersion;
    int _bundleCode = 0;
};

// Sits on an instance made from a bundle's template and releases the bundle with the last such instance.
class BundleAssetHandle : public engine::Component {
    ENGINE_COMPONENT(BundleAssetHandle)

public:
    // Meant to be called once per component, since only one name is held for OnDestroy.
    void Register(const std::string& bundleName);
    void OnDestroy() override;

private:
    std::string _bundleName;
};

}  // namespace game
