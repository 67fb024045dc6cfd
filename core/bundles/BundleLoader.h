#pragma once
// Opens bundles by name with their dependencies first, counts references and closes a bundle when its
// count reaches zero.
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bundles/ILoader.h"
#include "engine/assets/BundleFile.h"

namespace game {

class BundleDataManager;

struct LoadedAssetBundle {
    std::string BundleName;
    std::unique_ptr<engine::BundleFile> Bundle;
    int RefCount = 1;
};

class BundleLoader final : public ILoader {
public:
    explicit BundleLoader(BundleDataManager* dataManager) : _dataManager(dataManager) { _bundleDict.reserve(10); }
    ~BundleLoader() override;

    engine::Routine Init(engine::Component* mono, EBundleRuntimeEnv env) override;
    bool Exist(const std::string& path, bool checkFile) override;
    std::string GetBundleName(const std::string& path) override;
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path) override;
    std::shared_ptr<AssetRequest> LoadAsync(const std::string& path, AssetRequest::Callback onComplete) override;
    void UnloadAllBundles() override;
    void UnloadSelectedBundles(const std::set<std::string>& bundleNames, bool unloadAssets) override;
    void UnloadByBundleName(const std::string& bundleName, bool unloadAssets) override;
    void Unload(const std::string& path, bool unloadAssets) override;
    void Unload(const std::shared_ptr<AssetRequest>& request, bool unloadAssets) override;
    void UpdateBundleDependenciesRefCount(const std::string& assetPath, int count) override;
    void OnTick() override;
    void Release() override;

    // Tests and tools.
    int RefCount(const std::string& bundleName) const;
    bool IsOpen(const std::string& bundleName) const { return _bundleDict.count(bundleName) != 0; }
    size_t OpenCount() const { return _bundleDict.size(); }
    size_t RunningRequestCount() const { return _runningAssetRequest.size(); }
    // Bundle tables read from their files (a bundle opened again, unchanged, reuses the one it had).
    size_t TablesRead() const { return _tablesRead; }
    size_t TablesKnown() const { return _tables.size(); }
    // Bundle files opened, a bundle opened again after closing counted each time.
    size_t Opens() const { return _opens; }

private:
    // One bundle of a load with the number of dependency paths from the loaded bundle that reach it.
    struct DependencyStep {
        std::string name;
        int paths = 1;
    };
    // Every bundle a load of `bundleName` opens, dependencies first and the bundle itself last, each
    // walked once. Nothing when the dependencies loop (logged once per loop): such a load is refused.
    using DependencyLists = std::unordered_map<std::string, std::vector<std::string>>;
    // `lists`, when given, receives each walked bundle's direct dependencies.
    std::optional<std::vector<DependencyStep>> PlanLoad(const std::string& bundleName,
                                                        DependencyLists* lists = nullptr);
    void ReportCycle(const std::vector<std::string>& cycle, const std::string& bundleName);
    // The dependencies an unload lowers (not the bundle itself), in the expansion's order.
    std::vector<DependencyStep> DependencyExpansion(const std::string& bundleName);
    LoadedAssetBundle* LoadBundle(const std::string& bundleName);
    LoadedAssetBundle* OpenOrRaise(const std::string& bundleName, int count);
    std::unique_ptr<engine::BundleFile> OpenFile(const std::string& bundleName, bool async);
    // The asset out of an open bundle; an asset whose bytes fail their checksum is refused, logged, and a
    // downloaded bundle holding it is deleted so that it is fetched anew.
    std::shared_ptr<engine::Asset> LoadFromBundle(LoadedAssetBundle& bundle, const std::string& path);
    void UnloadBundle(const std::string& bundleName, bool unloadAssets, int refCount = 1);
    void UnloadAtlasBundle(const std::string& spriteBundleName);
    void RunDelayUnload();
    engine::Routine LoadRoutine(std::string bundleName, std::shared_ptr<AssetRequest> request, std::string assetPath);

    BundleDataManager* _dataManager;
    engine::Component* _mono = nullptr;
    std::string _bundlePath;
    std::unordered_map<std::string, LoadedAssetBundle> _bundleDict;
    std::vector<std::string> _openOrder;  // the order bundles were opened in (bulk release walks it backwards)
    std::list<std::shared_ptr<AssetRequest>> _runningAssetRequest;
    std::shared_ptr<AssetRequest> _delayUnloadRequest;
    bool _delayUnloadAssets = false;
    std::set<std::string> _reportedCycles;
    // Each bundle's table as last read: a bundle is opened, closed and opened again many times in a run
    // (an asset loaded, its bundle let go), and its table need not be read and hashed each time.
    std::unordered_map<std::string, std::shared_ptr<const engine::BundleFile::Table>> _tables;
    size_t _tablesRead = 0;
    size_t _opens = 0;
};

}  // namespace game
