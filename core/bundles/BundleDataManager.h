#pragma once
// The bundle catalogue: reads the packaged and the downloaded manifest and answers where each asset
// lives, what each bundle depends on and whether its file is on the device.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bundles/BundleInfo.h"
#include "core/bundles/BundleSettings.h"
#include "engine/loop/Routine.h"

namespace engine {
class Component;
}

namespace game {

class BundleDataManager {
public:
    // Names, paths and base URL, then both manifests (the packaged one only once per manager).
    engine::Routine Init(engine::Component* mono, EBundleRuntimeEnv env);
    // The same without waiting a frame (tests, tools).
    void InitPaths(EBundleRuntimeEnv env);
    void ReadStreamingManifest();
    void ReadPersistentManifest();

    // The app-update wipe: run once at start right before InitBundleInfo.
    void ApplyWipeRule();
    void InitBundleInfo();

    bool Exist(const std::string& path, bool checkFile);
    // Whether the catalogue lists the asset, without logging (false before the catalogue is read).
    bool Contains(const std::string& path) const { return _hasInit && _assetInfoDict.count(path) > 0; }
    std::string GetBundleName(const std::string& path);
    std::vector<std::string> GetDependenciesBundles(const std::string& bundleName);
    BundleInfoEx* TryGetBundleInfoEx(const std::string& bundleName);
    std::optional<std::string> GetAtlasBundleNameBySpriteBundleName(const std::string& spriteBundleName) const;
    std::vector<std::string> GetAssetPathsByFolder(const std::string& path) const;
    void UpdateBundleInfoStatus(const BundleInfo& info, BundleFileStatus status);
    BundleFileStatus CheckBundleFileStatus(const std::string& filePath, const BundleInfo& info);
    bool SaveServerManifestToPersistent(const std::string& content, const BundleManifest& serverManifest);
    void DeletePersistentManifest();
    void DeleteUselessBundle();
    void DeleteBundle(const std::string& bundleName);
    const BundleSettings& GetBundleSettings();
    void Release();

    const std::string& BundleVersion() const { return _bundleVersion; }
    int BundleCode() const { return _bundleCode; }
    const std::map<std::string, std::string>& SpriteAtlasInfoDict() const { return _spriteAtlasInfoDict; }
    const std::set<std::string>& ShaderAddressSet() const { return _shaderAddressSet; }
    const std::set<std::string>& SVCAddressSet() const { return _svcAddressSet; }
    const std::string& PersistentDir() const { return _persistentDir; }
    const std::optional<BundleManifest>& StreamingManifest() const { return _streamingManifest; }
    const std::optional<BundleManifest>& PersistentManifest() const { return _persistentManifest; }
    bool HasInit() const { return _hasInit; }
    const std::string& BundleUrl() const { return _bundleUrl; }
    const std::string& ManifestName() const { return _manifestName; }
    const std::string& StreamingDir() const { return _streamingDir; }

    // Tests supply settings without the resource.
    void SetBundleSettings(BundleSettings settings) { _settings = std::move(settings); }

private:
    void AddBundleInfo(const BundleInfo& info, BundleFileStatus status);
    std::string StatusFilePath(const std::string& bundleName) const;

    std::unordered_map<std::string, std::string> _assetInfoDict;
    std::vector<std::string> _assetOrder;  // insertion order of _assetInfoDict
    std::unordered_map<std::string, std::vector<std::string>> _dependencies;
    std::unordered_map<std::string, BundleInfoEx> _allBundleInfoExDict;
    std::unordered_map<std::string, std::string> _spritesAtlasDict;
    std::map<std::string, std::string> _spriteAtlasInfoDict;
    std::set<std::string> _shaderAddressSet;
    std::set<std::string> _svcAddressSet;
    std::optional<std::set<std::string>> _bundleSetInPackage;
    std::optional<BundleManifest> _streamingManifest;
    std::optional<BundleManifest> _persistentManifest;
    std::optional<BundleSettings> _settings;
    std::string _bundleVersion = "0.0.1";
    int _bundleCode = 0;
    bool _hasInit = false;
    std::string _persistentDir;
    std::string _persistentManifestPath;
    std::string _streamingManifestPath;
    std::string _streamingDir;
    std::string _bundleUrl;
    std::string _manifestName;
};

}  // namespace game
