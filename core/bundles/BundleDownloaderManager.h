/*
 * Keeps the local and the server manifest, each absent until it is filled in, and a list of
 * bundle-set requests held by shared_ptr. Enqueue and ManualDownloadBundle hand such a request
 * back, so a caller can go on watching it while the manager works. Nothing here runs by itself:
 * Init and the update steps are routines, and OnTick has to be called for the request list to be
 * looked at.
 */
#pragma once
// Downloads: the once-per-start background update, on-demand ("manual") sets, and the per-frame tick
// that drives every queued set under one limit of concurrent files.
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/bundles/BundleInfo.h"
#include "core/bundles/BundleSetDownloaderRequest.h"
#include "core/bundles/BundleSettings.h"
#include "engine/loop/Routine.h"

namespace engine {
class Component;
}

namespace game {

class BundleDataManager;

class BundleDownloaderManager {
public:
    // The pointer is stored without ownership, so the data manager must outlive this object.
    explicit BundleDownloaderManager(BundleDataManager* dataManager) : _dataManager(dataManager) {}

    engine::Routine Init(engine::Component* mono, EBundleRuntimeEnv env);
    void OnTickDownloaderRequests();
    void OnTick() { OnTickDownloaderRequests(); }
    std::shared_ptr<BundleSetDownloaderRequest> ManualDownloadBundle(
        const std::set<std::string>& bundleNameSet, std::function<void(bool)> callback,
        std::function<void(uint64_t, uint64_t)> progressCallback = nullptr);
    static bool CheckManifestValid(const BundleManifest& source, const BundleManifest& target);
    // Empties the set of names only; requests already in _downloaderRequestLinkList are untouched.
    void ReleaseManualDownload() { _manualDependencyTemp.clear(); }
    void Release();

    // The background update's steps, public so tests can run them on their own.
    engine::Routine BackgroundUpdate();
    engine::Routine FetchServerManifest();
    engine::Routine DownloadMissingBundles();

    // A reference to the member, not a copy: test it for a value before each use.
    const std::optional<BundleManifest>& LocalManifest() const { return _localManifest; }
    const std::optional<BundleManifest>& ServerManifest() const { return _serverManifest; }
    size_t QueuedCount() const { return _downloaderRequestLinkList.size(); }
    std::shared_ptr<BundleSetDownloaderRequest> Enqueue(const std::vector<std::string>& bundleNames);

private:
    void AddDependencyClosure(const std::string& name, int depth);

    BundleDataManager* _dataManager;
    engine::Component* _mono = nullptr;
    std::optional<BundleSettings> _settings;
    std::optional<BundleManifest> _localManifest;
    std::optional<BundleManifest> _serverManifest;
    std::optional<std::string> _serverManifestContent;
    std::list<std::shared_ptr<BundleSetDownloaderRequest>> _downloaderRequestLinkList;
    std::set<std::string> _manualDependencyTemp;
};

}  // namespace game
