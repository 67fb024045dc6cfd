/*
 * Builds the lookup tables of the bundle system from one of two manifests, the packaged one or the
 * downloaded one. Paths come first, then both manifests are read, then the wipe rule may discard
 * the downloaded one, and only then does InitBundleInfo choose a manifest and fill the tables. An
 * asset path leads to a bundle name, and that name leads to the bundle's dependencies and file
 * status. The path, name and dependency queries log an error and answer empty or false until that
 * has happened.
 */
#include "core/bundles/BundleDataManager.h"

#include <filesystem>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/bundles/BundleDefine.h"
#include "core/bundles/BundleDownloaderManager.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace game {

namespace {
// Preference with the app version recorded by the last wipe.
constexpr const char* kPrefUpdateBundleOfAppVersion = "UpdateBundleOfAppVersion";
// 16 * 1024 * 1024 = 16777216 bytes, the limit passed to both manifest reads.
constexpr size_t kMaxManifestFileBytes = 16u << 20;

bool EndsWith(const std::string& s, const char* suffix) {
    std::string_view sv(suffix);
    return s.size() >= sv.size() && s.compare(s.size() - sv.size(), sv.size(), sv) == 0;
}

// Drops the folders and the last extension only: "ui/main.hd.spriteatlas" gives "main.hd".
std::string FileStem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

void BundleDataManager::InitPaths(EBundleRuntimeEnv env) {
    _manifestName = env == EBundleRuntimeEnv::PreRelease ? "manifest_prerelease.json" : "manifest.json";
    _persistentDir = engine::Paths::Join(engine::Paths::PersistentDataPath(), "AssetBundle");
    _persistentManifestPath = engine::Paths::Join(_persistentDir, _manifestName);
    _streamingDir = engine::Paths::Join(BundleDefine::StreamingAssetsPath(), "AssetBundle");
    _streamingManifestPath = engine::Paths::Join(_streamingDir, _manifestName);
    const BundleSettings& s = GetBundleSettings();
    // Only Debug has its own folder. PreRelease shares "release" with the remaining environments
    // and differs from them by the manifest's file name.
    _bundleUrl = D::SafeFormat("{0}/{1}/bundle/{2}/{3}/{4}", s.Host, s.ProjectName,
                               env == EBundleRuntimeEnv::Debug ? "debug" : "release",
                               BundleSettings::PlatformName(s.Android.Platform), s.Android.BundleVersion);
}

engine::Routine BundleDataManager::Init(engine::Component* /*mono*/, EBundleRuntimeEnv env) {
    InitPaths(env);
    ReadStreamingManifest();
    co_await engine::NextFrame();
    ReadPersistentManifest();
}

void BundleDataManager::ReadStreamingManifest() {
    if (_bundleSetInPackage) return;
    if (!_streamingManifest) {
        auto text = engine::Files::ReadAll(_streamingManifestPath, kMaxManifestFileBytes);
        if (!text) {
            D::Error("[BundleManager] Reading streamingAssets manifest fail. Cannot read " + _streamingManifestPath);
        } else {
            std::string error;
            _streamingManifest = BundleManifest::Parse(*text, &error);
            if (!_streamingManifest) D::Error("[BundleManager] Reading streamingAssets manifest fail. " + error);
        }
    }
    // The set exists from here on even if reading failed, and its presence is what stops a second
    // read. Left empty, it makes no bundle count as packaged.
    _bundleSetInPackage.emplace();
    if (_streamingManifest)
        for (const auto& b : _streamingManifest->BundleInfos) _bundleSetInPackage->insert(b.BundleName);
}

void BundleDataManager::ReadPersistentManifest() {
    if (_persistentManifest) return;
    // No file is the normal state before any update has been saved, so this is not logged.
    if (!engine::Files::Exists(_persistentManifestPath)) return;
    auto text = engine::Files::ReadAll(_persistentManifestPath, kMaxManifestFileBytes);
    std::string error = "cannot read file";
    if (text) _persistentManifest = BundleManifest::Parse(*text, &error);
    if (!_persistentManifest) D::Error("[BundleManager] Reading persistent manifest failed. Error " + error);
}

// Discards downloaded content when the app is newer than the version stored at the last wipe, or
// when the downloaded manifest no longer fits the packaged one. With "1.2.0" installed and "1.1.0"
// stored it wipes; with both at "1.2.0" the manifests decide. Both manifests must have been read
// before, and the tables must be filled after, since their file statuses depend on what is left on
// disk.
void BundleDataManager::ApplyWipeRule() {
    auto& prefs = engine::PrefStore::Shared();
    std::string stored = prefs.GetString(kPrefUpdateBundleOfAppVersion, "0.0.1");
    std::string appVersion = GameSettings::GetString("AppVersion", "0.0.1");
    bool wipe = BundleVersionUtil::Compare(appVersion, stored) > 0;
    if (!wipe && _persistentManifest && _streamingManifest &&
        !BundleDownloaderManager::CheckManifestValid(*_streamingManifest, *_persistentManifest))
        wipe = true;
    if (!wipe) return;
    // The in-memory copy goes with the file, so InitBundleInfo falls back to the packaged
    // manifest. The version is recorded last: a wipe for a newer app that is cut short before that
    // is repeated at the next start.
    DeletePersistentManifest();
    DeleteUselessBundle();
    prefs.SetString(kPrefUpdateBundleOfAppVersion, appVersion);
    prefs.Flush();
}

void BundleDataManager::DeletePersistentManifest() {
    if (!_persistentManifestPath.empty() && engine::Files::Exists(_persistentManifestPath))
        engine::Files::Delete(_persistentManifestPath);
    _persistentManifest.reset();
}

// Deletes the regular files lying directly in the download folder, except those that carry a
// packaged bundle's name. Subfolders are left alone, and a file that cannot be removed is passed
// over without an error.
void BundleDataManager::DeleteUselessBundle() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (_persistentDir.empty() || !fs::is_directory(_persistentDir, ec)) return;
    // Paths are gathered first because the standard leaves open what a directory iterator sees
    // when entries vanish during the walk.
    std::vector<fs::path> doomed;
    for (auto& entry : fs::directory_iterator(_persistentDir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (_bundleSetInPackage && _bundleSetInPackage->count(name)) continue;
        doomed.push_back(entry.path());
    }
    for (auto& p : doomed) fs::remove(p, ec);
}

void BundleDataManager::DeleteBundle(const std::string& bundleName) {
    if (bundleName.empty()) {
        D::Error("[BundleManager] Failed to delete non-existent bundle.");
        return;
    }
    // The name is about to be joined to a path and deleted, so one that is not a plain file name
    // is refused.
    if (!BundleVersionUtil::IsPlainFileName(bundleName)) return;
    std::string path = engine::Paths::Join(_persistentDir, bundleName);
    if (engine::Files::Exists(path)) engine::Files::Delete(path);
}

void BundleDataManager::InitBundleInfo() {
    // The downloaded manifest takes precedence. The two are not merged: bundles listed only in the
    // other one stay unknown.
    const std::optional<BundleManifest>& chosen = _persistentManifest ? _persistentManifest : _streamingManifest;
    if (!chosen) return;  // no packaged manifest: the bundle system never becomes ready
    for (const auto& info : chosen->BundleInfos)
        AddBundleInfo(info, CheckBundleFileStatus(StatusFilePath(info.BundleName), info));
    _bundleVersion = chosen->BundleVersion;
    _bundleCode = chosen->BundleCode;
    // Set last, so the queries start answering only once the tables are full.
    _hasInit = true;
}

std::string BundleDataManager::StatusFilePath(const std::string& bundleName) const {
    return engine::Paths::Join(_persistentDir, bundleName);
}

// The order of the checks matters. A file in the download folder wins over the packaged copy, and
// it is also the one way a remote-only bundle counts as present. InPackage is answered only when
// the packaged manifest lists the name; everything else needs a download.
BundleFileStatus BundleDataManager::CheckBundleFileStatus(const std::string& filePath, const BundleInfo& info) {
    if (BundleVersionUtil::IsPlainFileName(info.BundleName) && engine::Files::Exists(filePath))
        return BundleFileStatus::Downloaded;
    if (info.IsRemoteOnly) return BundleFileStatus::NeedDownload;
    if (!_streamingManifest) {
        D::Error("[BundleManager] streamingManifest is null");
        return BundleFileStatus::NeedDownload;
    }
    if (!_bundleSetInPackage || !_bundleSetInPackage->count(info.BundleName)) return BundleFileStatus::NeedDownload;
    return BundleFileStatus::InPackage;
}

// The first registration wins, for bundles and for asset paths alike. If bundles "a" and "b" both
// list "ui/x.png" and "a" comes first, the path stays with "a" and appears once in the ordered
// list.
void BundleDataManager::AddBundleInfo(const BundleInfo& info, BundleFileStatus status) {
    if (_allBundleInfoExDict.count(info.BundleName)) return;
    _allBundleInfoExDict.emplace(info.BundleName, BundleInfoEx{info, status});
    _dependencies[info.BundleName] = info.Dependencies;
    for (const auto& path : info.Addressables) {
        if (_assetInfoDict.count(path)) continue;
        _assetInfoDict.emplace(path, info.BundleName);
        _assetOrder.push_back(path);
        if (EndsWith(path, ".spriteatlas")) {
            std::string atlas = FileStem(path);
            if (_spriteAtlasInfoDict.count(atlas)) {
                D::Error("[BundleManager] Atlas with the same name: " + atlas);
            } else {
                _spriteAtlasInfoDict.emplace(atlas, path);
                // Turns the dependency round: each bundle the atlas bundle depends on now leads
                // back to it, which is what GetAtlasBundleNameBySpriteBundleName looks up. If two
                // atlas bundles share a dependency, the later one replaces the earlier.
                for (const auto& dep : info.Dependencies) _spritesAtlasDict[dep] = info.BundleName;
            }
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (info.BundleName.rfind("shader_bundle", 0) == 0) {
            if (EndsWith(path, ".shadervariants")) _svcAddressSet.insert(path);
            else _shaderAddressSet.insert(path);
        }
    }
}

bool BundleDataManager::Exist(const std::string& path, bool checkFile) {
    if (!_hasInit) {
        D::Error("[BundleManager] Manager is not init.");
        return false;
    }
    auto it = _assetInfoDict.find(path);
    if (it == _assetInfoDict.end()) {
        D::Error("[BundleManager] Bundle {0} is not in map.", path);
        return false;
    }
    if (!checkFile) return true;
    // The asset counts as present when its bundle is downloaded or packaged. Only the recorded
    // status is read here, not the disk.
    auto info = _allBundleInfoExDict.find(it->second);
    return info != _allBundleInfoExDict.end() && info->second.FileStatus != BundleFileStatus::NeedDownload;
}

std::string BundleDataManager::GetBundleName(const std::string& path) {
    if (!_hasInit) {
        D::Error("[BundleManager] Manager is not init.");
        return {};
    }
    auto it = _assetInfoDict.find(path);
    if (it == _assetInfoDict.end()) {
        D::Error("[BundleManager] Bundle {0} is not in map.", path);
        return {};
    }
    return it->second;
}

std::vector<std::string> BundleDataManager::GetDependenciesBundles(const std::string& bundleName) {
    if (!_hasInit) {
        D::Error("[BundleManager] Manager is not init.");
        return {};
    }
    auto it = _dependencies.find(bundleName);
    // An unknown bundle and one without dependencies both give an empty list; only the log tells
    // them apart.
    if (it == _dependencies.end()) {
        D::Error("[BundleManager] Bundle {0} is not in map.", bundleName);
        return {};
    }
    return it->second;
}

// The pointer leads into the table itself, so changes made through it stick. Adding other bundles
// does not invalidate it, as an unordered_map keeps its elements in place when it grows.
BundleInfoEx* BundleDataManager::TryGetBundleInfoEx(const std::string& bundleName) {
    auto it = _allBundleInfoExDict.find(bundleName);
    return it == _allBundleInfoExDict.end() ? nullptr : &it->second;
}

std::optional<std::string> BundleDataManager::GetAtlasBundleNameBySpriteBundleName(
    const std::string& spriteBundleName) const {
    auto it = _spritesAtlasDict.find(spriteBundleName);
    if (it == _spritesAtlasDict.end()) return std::nullopt;
    return it->second;
}

// Compares plain text prefixes, not folders: "ui/a" returns "ui/a/x.png" and also "ui/ab.png",
// while "ui/a/" returns only the first. Results follow registration order, and an empty path
// returns everything.
std::vector<std::string> BundleDataManager::GetAssetPathsByFolder(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& p : _assetOrder)
        if (p.rfind(path, 0) == 0) out.push_back(p);
    return out;
}

void BundleDataManager::UpdateBundleInfoStatus(const BundleInfo& info, BundleFileStatus status) {
    // For a known bundle only the status changes and the rest of the passed info is ignored. An
    // unknown one is registered whole, with its assets and dependencies.
    if (auto* ex = TryGetBundleInfoEx(info.BundleName)) {
        ex->FileStatus = status;
        return;
    }
    AddBundleInfo(info, status);
}

// Stores the server's own text rather than a rewritten form. The in-memory manifest is replaced
// only after the write succeeds, so memory and disk agree on failure too. The lookup tables are
// not touched.
bool BundleDataManager::SaveServerManifestToPersistent(const std::string& content, const BundleManifest& serverManifest) {
    std::string error;
    engine::Files::EnsureDirectory(_persistentDir);
    if (!engine::Files::WriteAtomic(_persistentManifestPath, content, &error)) {
        D::Error("[BundleManager] Writing manifest failed. Path " + _persistentManifestPath + ". Error " +
                 (error.empty() ? std::string("write failed") : error));
        return false;
    }
    _persistentManifest = serverManifest;
    return true;
}

const BundleSettings& BundleDataManager::GetBundleSettings() {
    // Loaded on first use and then kept, so settings supplied earlier through SetBundleSettings
    // take the place of the resource.
    if (!_settings) _settings = BundleSettings::Load();
    return *_settings;
}

void BundleDataManager::Release() {
    _hasInit = false;
    _dependencies.clear();
    _assetInfoDict.clear();
    _assetOrder.clear();
    _spritesAtlasDict.clear();
    _spriteAtlasInfoDict.clear();
    _bundleSetInPackage.reset();
}

}  // namespace game
