/*
 * Abstract contract for loading bundled assets by path, either directly through LoadAsset or
 * through an AssetRequest with a callback, and for unloading them by path, request or bundle name.
 * Callers that want a concrete asset type use the Load template, which narrows whatever the
 * implementation's LoadAsset returns.
 */
#pragma once
// The loader interface of the bundle manager.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/bundles/AssetRequest.h"
#include "core/bundles/BundleInfo.h"
#include "engine/assets/Asset.h"
#include "engine/loop/Routine.h"

namespace engine {
class Component;
}

namespace game {

class ILoader {
public:
    // Virtual so that deleting an implementation through an ILoader pointer runs its own
    // destructor.
    virtual ~ILoader() = default;
    virtual engine::Routine Init(engine::Component* mono, EBundleRuntimeEnv env) = 0;
    virtual bool Exist(const std::string& path, bool checkFile) = 0;
    virtual std::string GetBundleName(const std::string& path) = 0;
    virtual std::shared_ptr<engine::Asset> LoadAsset(const std::string& path) = 0;
    virtual std::shared_ptr<AssetRequest> LoadAsync(const std::string& path, AssetRequest::Callback onComplete) = 0;
    virtual void UnloadAllBundles() = 0;
    virtual void UnloadSelectedBundles(const std::set<std::string>& bundleNames, bool unloadAssets) = 0;
    virtual void UnloadByBundleName(const std::string& bundleName, bool unloadAssets) = 0;
    virtual void Unload(const std::string& path, bool unloadAssets) = 0;
    virtual void Unload(const std::shared_ptr<AssetRequest>& request, bool unloadAssets) = 0;
    virtual void UpdateBundleDependenciesRefCount(const std::string& assetPath, int count) = 0;
    virtual void OnTick() = 0;
    virtual void Release() = 0;

    // Null means either that LoadAsset gave nothing or that the asset is not a T; the caller
    // cannot tell which.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
};

}  // namespace game
