/*
 * Owns the catalogue, loader and downloader and forwards load, unload and download calls to them.
 * Init brings them up in that order, because the other two work from the catalogue, and then
 * routes config, level and sprite loading through the bundles. Until Init has created the loader
 * or the downloader, calls that need the missing one report failure or do nothing. Release takes
 * the routing out again before it releases the three parts. Nodes registered under a bundle name
 * keep that bundle open until the last of them is unregistered.
 */
#include "core/bundles/BundleManager.h"

#include <algorithm>

#include "core/ConfigMgr.h"
#include "core/D.h"
#include "core/bundles/AssetBundleMgr.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "play/main/MainPlayConfigByte.h"

namespace game {

BundleManager::BundleManager() : _dataManager(std::make_unique<BundleDataManager>()) {}

// Covers an instance that ends without Destroy, so that Instance does not dangle. The comparison
// leaves Instance alone when it already points to another manager.
BundleManager::~BundleManager() {
    if (Instance == this) Instance = nullptr;
}

BundleManager* BundleManager::Create(engine::Node* go) {
    if (!go) return nullptr;
    Instance = go->AddComponent<BundleManager>();
    return Instance;
}

void BundleManager::Destroy() {
    if (!Instance) return;
    // The pointer is held in a local because OnDestroy and the destructor also set Instance to
    // null, which may happen while the component is being torn down.
    BundleManager* inst = Instance;
    inst->Release();
    inst->engine::Component::Destroy();
    Instance = nullptr;
}

void BundleManager::OnEnable() {
    // A non-zero id means the handler is already registered. Only one id is kept, so a second
    // registration would leave a handler that OnDisable could not remove.
    if (_atlasRequestId) return;
    _atlasRequestId = engine::SpriteAtlasManager::AddRequestHandler(
        [this](const std::string& atlasName, const engine::SpriteAtlasManager::Callback& callback) {
            RequestAtlas(atlasName, callback);
        });
}

// OnDestroy calls this as well, so the id may already be zero here. Setting it to zero lets a
// later OnEnable register again.
void BundleManager::OnDisable() {
    engine::SpriteAtlasManager::RemoveRequestHandler(_atlasRequestId);
    _atlasRequestId = 0;
}

void BundleManager::OnDestroy() {
    OnDisable();
    Release();
    if (Instance == this) Instance = nullptr;
}

void BundleManager::D_LoadTypeMismatch(const std::string& path) {
    D::Error("[BundleManager] Asset {0} is not of the requested type", path);
}

engine::Routine BundleManager::Init(EBundleRuntimeEnv env) {
    // The loader exists from here on, before the catalogue is ready, but Update does not tick it
    // until _hasInit is set.
    _loader = std::make_unique<BundleLoader>(_dataManager.get());
    engine::Routine catalogue = _dataManager->Init(this, env);
    co_await catalogue;
    engine::Routine loaderInit = _loader->Init(this, env);
    co_await loaderInit;
    _downloader = std::make_unique<BundleDownloaderManager>(_dataManager.get());
    engine::Routine downloaderInit = _downloader->Init(this, env);
    co_await downloaderInit;
    // This works although _hasInit is still false, since Load asks only for a loader.
    TryPrewarmShaders();
    _hasInit = _dataManager->HasInit();
    _bundleVersion = _dataManager->BundleVersion();
    _bundleCode = _dataManager->BundleCode();
    // The sources are replaced only when the catalogue came up. Release checks the same flag, so
    // it takes out only what was installed here.
    if (_hasInit) InstallAssetSources();
}

void BundleManager::InstallAssetSources() {
    // The data loaders read by asset path; from here on their bytes come out of the bundles.
    ConfigMgr::SetAssetSource([](const std::string& path) { return AssetBundleMgr::LoadBytes(path); });
    MainPlayConfigByte::AssetSource levels;
    levels.Load = [](const std::string& path) -> std::optional<std::vector<uint8_t>> {
        auto asset = AssetBundleMgr::LoadBundle<engine::TextAsset>(path);
        // A failed load gives nullopt, while an asset that is present but empty gives an empty
        // vector, so the reader can tell the two apart.
        if (!asset) return std::nullopt;
        const std::string& b = asset->Bytes();
        return std::vector<uint8_t>(b.begin(), b.end());
    };
    levels.Unload = [](const std::string& path) { AssetBundleMgr::UnloadAbAndAssets(path); };
    MainPlayConfigByte::SetAssetSource(std::move(levels));
    // Sprites named by templates and pages: out of their bundle, packed ones bound to their atlas. The
    // sprite holds its pixels (through its atlas), so its bundle is given back at once.
    engine::SpriteAsset::RegisterDecoders();
    // The lambda captures nothing and goes through Instance, so it returns null once the manager
    // is gone. rfind with position 0 matches only at the start: "Local/ui/a" passes, while
    // "x/Local/a" does not.
    engine::Sprite::SetResolver([](const std::string& path) -> std::shared_ptr<engine::Sprite> {
        // Only bundle paths: the built-in pictures ("Resources/...") are files of the data folder.
        if (!Instance || !(path.rfind("Local/", 0) == 0 || path.rfind("Remote/", 0) == 0)) return nullptr;
        auto asset = Instance->Load<engine::SpriteAsset>(path);
        if (!asset) return nullptr;
        auto sprite = asset->GetSprite();
        Instance->Unload(path, false);
        return sprite;
    });
}

// The resolver goes before the cache is cleared, so that nothing can fill the cache from bundles
// again afterwards.
void BundleManager::RemoveAssetSources() {
    ConfigMgr::SetAssetSource(nullptr);
    MainPlayConfigByte::SetAssetSource({});
    engine::Sprite::SetResolver(nullptr);
    engine::Sprite::ClearCache();
}

void BundleManager::Update() {
    // Downloads tick as soon as the downloader exists, even if the catalogue did not come up; the
    // loader waits for _hasInit.
    if (_downloader) _downloader->OnTickDownloaderRequests();
    if (_loader && _hasInit) _loader->OnTick();
}

std::shared_ptr<engine::Asset> BundleManager::LoadAsset(const std::string& path) {
    std::shared_ptr<engine::Asset> asset = _loader ? _loader->LoadAsset(path) : nullptr;
    if (!asset) D::Error("[BundleManager] Sync load asset failed: " + path);
    return asset;
}

std::shared_ptr<AssetRequest> BundleManager::LoadAsync(const std::string& path, AssetRequest::Callback onComplete) {
    // Without a loader onComplete is not called, and the null return is the only sign of failure,
    // so callers should check it.
    auto request = _loader ? _loader->LoadAsync(path, std::move(onComplete)) : nullptr;
    if (!request) D::Error("[BundleManager] Async load asset failed: " + path);
    return request;
}

bool BundleManager::Exist(const std::string& path, bool checkFile) {
    return _dataManager->Exist(path, checkFile);
}

std::vector<std::string> BundleManager::GetAssetPathsByFolder(const std::string& path) {
    return _dataManager->GetAssetPathsByFolder(path);
}

void BundleManager::Unload(const std::string& path, bool unloadAssets) {
    if (_loader) _loader->Unload(path, unloadAssets);
}
void BundleManager::Unload(const std::shared_ptr<AssetRequest>& request, bool unloadAssets) {
    if (_loader) _loader->Unload(request, unloadAssets);
}
void BundleManager::UnloadByBundleName(const std::string& bundleName, bool unloadAssets) {
    if (_loader) _loader->UnloadByBundleName(bundleName, unloadAssets);
}
void BundleManager::UnloadSelectedBundles(const std::set<std::string>& bundleNames, bool unloadAssets) {
    if (_loader) _loader->UnloadSelectedBundles(bundleNames, unloadAssets);
}
void BundleManager::UnloadAllBundles() {
    if (_loader) _loader->UnloadAllBundles();
}

std::shared_ptr<BundleSetDownloaderRequest> BundleManager::ManualDownloadBundle(
    const std::string& path, std::function<void(bool)> callback,
    std::function<void(uint64_t, uint64_t)> progressCallback) {
    return ManualDownloadBundle(std::vector<std::string>{path}, std::move(callback), std::move(progressCallback));
}

std::shared_ptr<BundleSetDownloaderRequest> BundleManager::ManualDownloadBundle(
    const std::vector<std::string>& pathArray, std::function<void(bool)> callback,
    std::function<void(uint64_t, uint64_t)> progressCallback) {
    if (pathArray.empty()) {
        D::Error("[BundleManager] Manual bundle path array is null");
        // Failures found here reach the callback before the method returns, so the caller must be
        // ready for it to run inside this call.
        if (callback) callback(false);
        return nullptr;
    }
    // A set, because several assets can share a bundle: three paths in two bundles give two names.
    // The downloader is called only after the loop, so one unknown path fails the whole call with
    // nothing queued.
    std::set<std::string> names;
    for (const auto& path : pathArray) {
        std::string name = _dataManager->GetBundleName(path);
        if (name.empty()) {
            D::Error("[BundleManager] Manual bundle dose not exist, " + path);
            if (callback) callback(false);
            return nullptr;
        }
        names.insert(name);
    }
    if (!_downloader) {
        if (callback) callback(false);
        return nullptr;
    }
    return _downloader->ManualDownloadBundle(names, std::move(callback), std::move(progressCallback));
}

void BundleManager::DeleteBundle(const std::string& path) {
    _dataManager->DeleteBundle(_dataManager->GetBundleName(path));
}

void BundleManager::RequestAtlas(const std::string& atlasName,
                                 const std::function<void(std::shared_ptr<engine::Asset>)>& callback) {
    if (!_loader) return;
    const auto& atlases = _dataManager->SpriteAtlasInfoDict();
    auto it = atlases.find(atlasName);
    // An unknown atlas name is not answered at all, whereas a known atlas that fails to load is
    // answered with null.
    if (it == atlases.end()) return;
    if (callback) callback(Load(it->second));
    // The atlas holds only itself: its sprite bundles stay governed by their own loads.
    _loader->UpdateBundleDependenciesRefCount(it->second, 1);
}

void BundleManager::TryPrewarmShaders() {
    // Both conditions are needed: with the setting off, or with no SVC address, the shaders are
    // not loaded either.
    if (!_dataManager->GetBundleSettings().PrewarmAllShadersInSVC || _dataManager->SVCAddressSet().empty()) return;
    // Our renderer compiles nothing ahead; holding the shader assets keeps the load pattern of the game.
    for (const auto& path : _dataManager->ShaderAddressSet()) Load(path);
    // The returned assets are dropped, but no Unload follows, so the references these loads took
    // on their bundles stay in place.
    for (const auto& path : _dataManager->SVCAddressSet()) Load(path);
}

void BundleManager::Release() {
    // The sources go first so that no reader asks a loader that has been released. The catalogue
    // goes last because the loader and the downloader were built on a pointer to it.
    if (_hasInit) RemoveAssetSources();
    _hasInit = false;
    if (_loader) _loader->Release();
    if (_downloader) _downloader->Release();
    _dataManager->Release();
    BundleGoListManager.clear();
}

void BundleManager::RegisterHandle(const std::string& bundleName, engine::Node* go) {
    BundleGoListManager[bundleName].push_back(go);
}

void BundleManager::UnregisterHandle(const std::string& bundleName, engine::Node* go) {
    auto it = BundleGoListManager.find(bundleName);
    if (it == BundleGoListManager.end()) return;
    auto& list = it->second;
    // Removes every entry for the node, so one call is enough even if it was registered twice.
    list.erase(std::remove(list.begin(), list.end(), go), list.end());
    if (list.empty()) {
        // The erase ends the life of `list`, so neither it nor `it` may be used below. bundleName
        // is still read afterwards and must therefore not refer to the map's own key;
        // BundleAssetHandle passes its own string. With nodes A and B registered, removing A
        // changes only the list, and removing B unloads the bundle.
        BundleGoListManager.erase(it);
        UnloadByBundleName(bundleName, true);
    }
}

void BundleAssetHandle::Register(const std::string& bundleName) {
    _bundleName = bundleName;
    if (BundleManager::Instance) BundleManager::Instance->RegisterHandle(bundleName, GetNode());
}

void BundleAssetHandle::OnDestroy() {
    // The manager may go before its instances do; nothing is left to release then.
    if (_bundleName.empty() || !BundleManager::Instance) return;
    BundleManager::Instance->UnregisterHandle(_bundleName, GetNode());
}

}  // namespace game
