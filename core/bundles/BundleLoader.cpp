#include "core/bundles/BundleLoader.h"

#include <algorithm>

#include "core/D.h"
#include "core/bundles/BundleDataManager.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/object/Component.h"

namespace game {

namespace {
// Manifests are checked for cycles only by the build; a downloaded one could loop forever without this.
constexpr int kMaxDependencyDepth = 32;
}  // namespace

BundleLoader::~BundleLoader() = default;

engine::Routine BundleLoader::Init(engine::Component* mono, EBundleRuntimeEnv /*env*/) {
    _mono = mono;
    co_return;
}

bool BundleLoader::Exist(const std::string& path, bool checkFile) { return _dataManager->Exist(path, checkFile); }

std::string BundleLoader::GetBundleName(const std::string& path) { return _dataManager->GetBundleName(path); }

int BundleLoader::RefCount(const std::string& bundleName) const {
    auto it = _bundleDict.find(bundleName);
    return it == _bundleDict.end() ? 0 : it->second.RefCount;
}

std::unique_ptr<engine::BundleFile> BundleLoader::OpenFile(const std::string& bundleName, bool async) {
    const char* mode = async ? "[BundleLoader]: Async load " : "[BundleLoader]: Sync load ";
    BundleInfoEx* info = _dataManager->TryGetBundleInfoEx(bundleName);
    if (!info) {
        D::Error(std::string(mode) + bundleName + " bundle is non-existent");
        return nullptr;
    }
    if (!async && info->FileStatus == BundleFileStatus::NeedDownload) {
        D::Error(std::string(mode) + bundleName + " bundle that is not downloaded!");
        return nullptr;
    }
    bool downloaded = info->FileStatus == BundleFileStatus::Downloaded;
    _bundlePath = downloaded ? _dataManager->PersistentDir() : _dataManager->StreamingDir();
    std::string error;
    std::unique_ptr<engine::BundleFile> file;
    if (BundleVersionUtil::IsPlainFileName(bundleName))
        file = engine::BundleFile::Open(engine::Paths::Join(_bundlePath, bundleName), &error);
    if (!file) {
        D::Error(std::string(mode) + bundleName + " bundle failed");
        if (downloaded) {
            // A damaged download must not be trusted again: it is fetched anew next time.
            D::Error("[BundleLoader] Deleting damaged bundle " + bundleName + ": " + error);
            _dataManager->DeleteBundle(bundleName);
            info->FileStatus = BundleFileStatus::NeedDownload;
        }
    }
    return file;
}

LoadedAssetBundle* BundleLoader::LoadBundle(const std::string& bundleName, int depth) {
    if (depth > kMaxDependencyDepth) {
        D::Error("[BundleLoader] Dependency chain too deep at " + bundleName);
        return nullptr;
    }
    for (const auto& dep : _dataManager->GetDependenciesBundles(bundleName)) {
        if (!LoadBundle(dep, depth + 1)) D::Error("[BundleLoader] Dependency " + dep + " of " + bundleName + " failed");
    }
    if (auto it = _bundleDict.find(bundleName); it != _bundleDict.end()) {
        ++it->second.RefCount;
        return &it->second;
    }
    auto file = OpenFile(bundleName, false);
    if (!file) return nullptr;
    auto [it, _] = _bundleDict.emplace(bundleName, LoadedAssetBundle{bundleName, std::move(file), 1});
    _openOrder.push_back(bundleName);
    return &it->second;
}

std::shared_ptr<engine::Asset> BundleLoader::LoadAsset(const std::string& path) {
    if (!Exist(path, false)) return nullptr;
    LoadedAssetBundle* bundle = LoadBundle(GetBundleName(path));
    if (!bundle) return nullptr;
    return LoadFromBundle(*bundle, path);
}

std::shared_ptr<engine::Asset> BundleLoader::LoadFromBundle(LoadedAssetBundle& bundle, const std::string& path) {
    std::string error;
    auto asset = bundle.Bundle->LoadAsset(path, &error);
    if (asset || error.empty()) return asset;
    // Opening checked the bundle's table; its assets are checked as they are first read.
    const std::string& name = bundle.BundleName;
    D::Error("[BundleLoader] Asset " + path + " of bundle " + name + " is damaged: " + error);
    BundleInfoEx* info = _dataManager->TryGetBundleInfoEx(name);
    if (info && info->FileStatus == BundleFileStatus::Downloaded) {
        D::Error("[BundleLoader] Deleting damaged bundle " + name + ": " + error);
        _dataManager->DeleteBundle(name);
        info->FileStatus = BundleFileStatus::NeedDownload;
    }
    return nullptr;
}

void BundleLoader::ExpandDependencies(const std::string& bundleName, std::vector<std::string>& out, int depth) {
    if (depth > kMaxDependencyDepth) return;
    auto deps = _dataManager->GetDependenciesBundles(bundleName);
    out.insert(out.end(), deps.begin(), deps.end());
    for (const auto& d : deps) ExpandDependencies(d, out, depth + 1);
}

void BundleLoader::Unload(const std::string& path, bool unloadAssets) {
    if (!Exist(path, false)) return;
    UnloadByBundleName(GetBundleName(path), unloadAssets);
}

void BundleLoader::UnloadByBundleName(const std::string& bundleName, bool unloadAssets) {
    UnloadBundle(bundleName, unloadAssets);
    std::vector<std::string> expansion;
    ExpandDependencies(bundleName, expansion);
    for (const auto& d : expansion) UnloadBundle(d, unloadAssets);
}

void BundleLoader::UnloadBundle(const std::string& bundleName, bool unloadAssets, int refCount) {
    auto it = _bundleDict.find(bundleName);
    if (it == _bundleDict.end()) {
        D::Error("[BundleLoader] Unload fail, Name: " + bundleName);
        return;
    }
    int after = it->second.RefCount - refCount;
    it->second.RefCount = std::max(0, after);
    if (after > 0) return;
    if (unloadAssets) it->second.Bundle->UnloadAssets();
    _bundleDict.erase(it);
    _openOrder.erase(std::remove(_openOrder.begin(), _openOrder.end(), bundleName), _openOrder.end());
    if (bundleName.find("sprite_") != std::string::npos) UnloadAtlasBundle(bundleName);
}

void BundleLoader::UnloadAtlasBundle(const std::string& spriteBundleName) {
    auto atlas = _dataManager->GetAtlasBundleNameBySpriteBundleName(spriteBundleName);
    if (!atlas) return;
    for (const auto& dep : _dataManager->GetDependenciesBundles(*atlas)) {
        auto it = _bundleDict.find(dep);
        if (it != _bundleDict.end() && it->second.RefCount != 0) return;
    }
    auto it = _bundleDict.find(*atlas);
    if (it == _bundleDict.end()) return;
    it->second.Bundle->UnloadAssets();
    _bundleDict.erase(it);
    _openOrder.erase(std::remove(_openOrder.begin(), _openOrder.end(), *atlas), _openOrder.end());
}

void BundleLoader::UpdateBundleDependenciesRefCount(const std::string& assetPath, int count) {
    std::string bundleName = _dataManager->GetBundleName(assetPath);
    if (bundleName.empty()) return;
    for (const auto& dep : _dataManager->GetDependenciesBundles(bundleName)) {
        auto it = _bundleDict.find(dep);
        if (it != _bundleDict.end()) it->second.RefCount -= count;
    }
}

void BundleLoader::UnloadAllBundles() {
    for (auto& [name, b] : _bundleDict) b.Bundle->UnloadAssets();
    _bundleDict.clear();
    _openOrder.clear();
}

void BundleLoader::UnloadSelectedBundles(const std::set<std::string>& bundleNames, bool unloadAssets) {
    std::vector<std::string> order = _openOrder;
    for (auto name = order.rbegin(); name != order.rend(); ++name) {
        if (!bundleNames.count(*name)) continue;
        auto it = _bundleDict.find(*name);
        if (it == _bundleDict.end()) continue;
        int count = it->second.RefCount;
        std::vector<std::string> expansion;
        ExpandDependencies(*name, expansion);
        for (const auto& d : expansion) UnloadBundle(d, unloadAssets, count);
        it = _bundleDict.find(*name);
        if (it == _bundleDict.end()) continue;
        it->second.Bundle->UnloadAssets();
        _bundleDict.erase(it);
        _openOrder.erase(std::remove(_openOrder.begin(), _openOrder.end(), *name), _openOrder.end());
    }
}

std::shared_ptr<AssetRequest> BundleLoader::LoadAsync(const std::string& path, AssetRequest::Callback onComplete) {
    if (!Exist(path, false) || !_mono) return nullptr;
    auto request = std::make_shared<AssetRequest>(path);
    if (onComplete) request->OnComplete(std::move(onComplete));
    _runningAssetRequest.push_back(request);
    _mono->StartRoutine(LoadRoutine(GetBundleName(path), request, path, 0));
    return request;
}

engine::Routine BundleLoader::LoadRoutine(std::string bundleName, std::shared_ptr<AssetRequest> request,
                                          std::string assetPath, int depth) {
    while (!request->IsStart) {
        if (request->IsAbort) co_return;
        co_await engine::NextFrame();
    }
    if (depth > kMaxDependencyDepth) {
        D::Error("[BundleLoader] Dependency chain too deep at " + bundleName);
        if (!assetPath.empty()) request->Finish(nullptr);
        co_return;
    }
    for (const auto& dep : _dataManager->GetDependenciesBundles(bundleName)) {
        engine::Routine child = LoadRoutine(dep, request, std::string(), depth + 1);
        co_await child;
    }
    auto it = _bundleDict.find(bundleName);
    if (it != _bundleDict.end()) {
        ++it->second.RefCount;
    } else {
        if (!_dataManager->TryGetBundleInfoEx(bundleName)) {
            D::Error("[BundleLoader]: Async load " + bundleName + " bundle is non-existent");
            if (!assetPath.empty()) request->Finish(nullptr);
            co_return;
        }
        // Opening reads the bundle's table; the frame wait keeps the load off the calling frame.
        co_await engine::NextFrame();
        it = _bundleDict.find(bundleName);
        if (it != _bundleDict.end()) {
            ++it->second.RefCount;
        } else {
            auto file = OpenFile(bundleName, true);
            if (!file) {
                if (!assetPath.empty()) request->Finish(nullptr);
                co_return;
            }
            it = _bundleDict.emplace(bundleName, LoadedAssetBundle{bundleName, std::move(file), 1}).first;
            _openOrder.push_back(bundleName);
        }
    }
    if (assetPath.empty()) co_return;
    auto asset = LoadFromBundle(it->second, assetPath);
    request->Finish(std::move(asset));
}

void BundleLoader::Unload(const std::shared_ptr<AssetRequest>& request, bool unloadAssets) {
    if (!request) return;
    request->IsStart = true;
    if (request->PeekDone()) {
        Unload(request->AssetPath, unloadAssets);
        return;
    }
    _delayUnloadRequest = request;
    _delayUnloadAssets = unloadAssets;
}

void BundleLoader::RunDelayUnload() {
    if (!_delayUnloadRequest || !_delayUnloadRequest->PeekDone()) return;
    auto request = std::move(_delayUnloadRequest);
    _delayUnloadRequest.reset();
    Unload(request->AssetPath, _delayUnloadAssets);
}

void BundleLoader::OnTick() {
    if (_runningAssetRequest.empty()) return;
    auto& first = _runningAssetRequest.front();
    first->IsStart = true;
    if (first->PeekDone()) {
        _runningAssetRequest.pop_front();
        RunDelayUnload();
    }
}

void BundleLoader::Release() {
    if (_mono) _mono->StopAllRoutines();
    _delayUnloadRequest.reset();
    for (auto& r : _runningAssetRequest) r->Release();
    _runningAssetRequest.clear();
    UnloadAllBundles();
}

}  // namespace game
