/*
 * Isolates a test by redirecting the engine's global paths, preferences, settings and resource
 * root to a fresh directory tree, and undoes the redirection in the destructor. Plans flow from
 * Bytes, which builds one bundle image, through Manifest, which describes it, to WriteStreaming,
 * which puts both on disk. WriteDownloaded places files on the persistent side instead. Since the
 * redirected state belongs to the whole process, create the environment before the objects that
 * read it, and let environments that overlap end in reverse order.
 */
#pragma once
// A throw-away streaming-assets folder and persistent folder with bundles and manifests made to order.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/bundles/BundleDataManager.h"
#include "core/bundles/BundleInfo.h"
#include "core/bundles/ResMgr.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace game::test {

// Tests fill this in by position, as {name, deps, assets, remoteOnly, manualOnly}. Swapping the
// two flags would still compile and would quietly change what those tests mean.
struct BundlePlan {
    std::string name;
    std::vector<std::string> deps;
    std::vector<std::string> assets;
    bool remoteOnly = false;
    bool manualOnly = false;
};

class BundleTestEnv {
public:
    BundleTestEnv() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test programs apart and the counter keeps environments
        // within one program apart: the names end in _0, _1 and so on. The folder is removed first
        // in case an earlier process with the same id left one behind.
        root = std::filesystem::temp_directory_path() /
               ("ws_bundles_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        streaming = root / "data";
        persistent = root / "save";
        std::filesystem::create_directories(streaming / "AssetBundle");
        std::filesystem::create_directories(persistent);
        // The old paths must be read before the setters below replace them, or the destructor
        // would have nothing to restore.
        _oldStreaming = engine::Paths::StreamingAssetsPath();
        _oldPersistent = engine::Paths::PersistentDataPath();
        engine::Paths::SetStreamingAssetsPath(streaming.string());
        engine::Paths::SetPersistentDataPath(persistent.string());
        engine::PrefStore::ResetShared();
        engine::Files::WriteAll((streaming / "settings.json").string(),
                                R"({"AppVersion": "1.0.0", "BundleHost": ""})");
        std::filesystem::create_directories(streaming / "Resources");
        engine::Files::WriteAll((streaming / "Resources" / "BundleSettings.json").string(), "{}");
        // The files have to be on disk and the paths redirected before this point, because the
        // settings are loaded again here.
        GameSettings::Reset();
        GameSettings::Load();
        ResMgr::SetRoot((streaming / "Resources").string());
        D::IsDebug = true;
    }
    ~BundleTestEnv() {
        engine::Paths::SetStreamingAssetsPath(_oldStreaming);
        engine::Paths::SetPersistentDataPath(_oldPersistent);
        engine::PrefStore::ResetShared();
        GameSettings::Reset();
        ResMgr::SetRoot("");
        // The overload with an error code does not throw when a file cannot be removed. An
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Points the bundle system at a content host (a loopback server in tests).
    void UseHost(const std::string& host, const std::string& resourceJson = R"({"ProjectName": "proj"})") {
        // The host is pasted into the JSON text as it is, so it must not contain quotes or
        // backslashes. Reset and Load below then replace the settings read by the constructor.
        engine::Files::WriteAll((streaming / "settings.json").string(),
                                R"({"AppVersion": "1.0.0", "BundleHost": ")" + host + "\"}");
        engine::Files::WriteAll((streaming / "Resources" / "BundleSettings.json").string(), resourceJson);
        GameSettings::Reset();
        GameSettings::Load();
        ResMgr::SetRoot((streaming / "Resources").string());
    }

    // The content follows from the path, so a test can work out the bytes it expects:
    // Local/A/1.bytes holds "data:Local/A/1.bytes".
    static std::string AssetData(const std::string& path) { return "data:" + path; }

    std::string Bytes(const BundlePlan& plan) {
        std::vector<engine::BundleFile::Input> inputs;
        for (const auto& a : plan.assets) inputs.push_back({a, engine::AssetKindForPath(a), AssetData(a), ""});
        return engine::BundleFile::Write(plan.deps, inputs);
    }

    BundleManifest Manifest(const std::vector<BundlePlan>& plans, int code = 1, std::string version = "0.1.0",
                            std::string minApp = "0.1.0") {
        BundleManifest m;
        m.BundleVersion = version;
        m.BundleCode = code;
        m.MinAppVersion = minApp;
        for (const auto& s : plans) {
            std::string bytes = Bytes(s);
            // A side effect that others rely on: the image is kept by name, WriteStreaming writes
            // it from here, and tests can read it too. A later plan with the same name replaces
            // it.
            bundles[s.name] = bytes;
            BundleInfo info;
            info.BundleName = s.name;
            info.Size = static_cast<int32_t>(bytes.size());
            // The same text for every bundle, whatever its bytes. A test in which hashes must
            // differ has to set them itself.
            info.Hash = "h";
            info.IsRemoteOnly = s.remoteOnly;
            info.IsManualOnly = s.manualOnly;
            info.Dependencies = s.deps;
            info.Addressables = s.assets;
            m.BundleInfos.push_back(info);
        }
        return m;
    }

    // Packaged: every bundle that is not remote-only goes beside the manifest.
    BundleManifest WriteStreaming(const std::vector<BundlePlan>& plans, int code = 1) {
        // Must come before the loop, since this call fills the map that the loop writes out.
        // Remote-only bundles stay in the manifest but get no file.
        BundleManifest m = Manifest(plans, code);
        for (const auto& s : plans)
            if (!s.remoteOnly)
                engine::Files::WriteAll((streaming / "AssetBundle" / s.name).string(), bundles[s.name]);
        engine::Files::WriteAll((streaming / "AssetBundle" / "manifest.json").string(), m.ToText());
        return m;
    }

    void WriteDownloaded(const std::string& name, const std::string& bytes) {
        // The constructor makes only the persistent root, so the subfolder is created on first
        // use. No manifest is written or changed here.
        std::filesystem::create_directories(persistent / "AssetBundle");
        engine::Files::WriteAll((persistent / "AssetBundle" / name).string(), bytes);
    }
    bool Downloaded(const std::string& name) const {
        return std::filesystem::exists(persistent / "AssetBundle" / name);
    }

    BundleSettings Settings(const std::string& host = "") const {
        // Built in memory without reading the settings files; fields not set here keep their
        // defaults.
        BundleSettings s;
        s.Host = host;
        s.ProjectName = "proj";
        return s;
    }

    // The catalogue as the start-up builds it, without frames.
    void InitCatalogue(BundleDataManager& dm, const std::string& host = "") {
        // Keep this order: the settings and paths are in place before either manifest is read, and
        // both manifests are read before the wipe rule and the bundle list are worked out.
        dm.SetBundleSettings(Settings(host));
        dm.InitPaths(EBundleRuntimeEnv::Release);
        dm.ReadStreamingManifest();
        dm.ReadPersistentManifest();
        dm.ApplyWipeRule();
        dm.InitBundleInfo();
    }

    std::filesystem::path root, streaming, persistent;
    std::map<std::string, std::string> bundles;

private:
    std::string _oldStreaming, _oldPersistent;
};

}  // namespace game::test
