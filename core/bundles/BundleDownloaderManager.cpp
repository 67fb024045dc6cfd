/*
 * Brings the bundles on the device up to date with the server and runs the queue of download
 * requests. Init settles the local catalogue first, then a background routine fetches the server's
 * manifest, downloads what is lacking and saves that manifest last. Routines and manual calls only
 * queue requests; OnTickDownloaderRequests has to be called repeatedly to move them forward, and
 * it also polls the HTTP layer. The local and the server manifest are held here and decide between
 * a full update and topping up the present version.
 */
#include "core/bundles/BundleDownloaderManager.h"

#include <algorithm>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/bundles/BundleDataManager.h"
#include "core/bundles/BundleDefine.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/object/Component.h"

namespace game {

namespace {
// Bounds the recursion through bundle dependencies: names deeper than this are not expanded
// further.
constexpr int kMaxDependencyDepth = 32;
}

// Tells whether target may stand in for source: its code must not be lower, its version must be
// equal, and the app must reach its minimum version. With source code 12 at "1.3.0", a target with
// code 13 at "1.3.0" passes, while code 11, or any code at "1.4.0", fails.
bool BundleDownloaderManager::CheckManifestValid(const BundleManifest& source, const BundleManifest& target) {
    if (target.BundleCode < source.BundleCode) return false;
    if (BundleVersionUtil::Compare(target.BundleVersion, source.BundleVersion) != 0) return false;
    std::string appVersion = GameSettings::GetString("AppVersion", "0.0.1");
    return BundleVersionUtil::Compare(appVersion, target.MinAppVersion) >= 0;
}

engine::Routine BundleDownloaderManager::Init(engine::Component* mono, EBundleRuntimeEnv /*env*/) {
    _mono = mono;
    _settings = _dataManager->GetBundleSettings();
    co_await engine::NextFrame();
    // The wipe has to come before InitBundleInfo, which picks the manifest and reads file statuses
    // from what is left on disk.
    _dataManager->ApplyWipeRule();
    _dataManager->InitBundleInfo();
    _localManifest =
        _dataManager->PersistentManifest() ? _dataManager->PersistentManifest() : _dataManager->StreamingManifest();
    // When offline or without a remote host, Init ends here with the local catalogue step already
    // done.
    if (!BundleDefine::IsConnect()) co_return;
    if (!_settings->EnableRemoteBundle || _settings->Host.empty()) co_return;
    // A negative delay makes Init wait until the whole update is over. Zero or more lets Init
    // finish and runs the update beside it after that many seconds.
    if (_settings->CheckRemoteBundleDelayTime < 0) {
        engine::Routine update = BackgroundUpdate();
        co_await update;
    } else if (_mono) {
        _mono->StartRoutine(BackgroundUpdate());
    }
}

engine::Routine BundleDownloaderManager::BackgroundUpdate() {
    int delay = _settings ? _settings->CheckRemoteBundleDelayTime : 0;
    if (delay < 0) {
        co_await engine::NextFrame();
    } else {
        engine::WaitSeconds wait(delay);
        co_await wait;
    }
    engine::Routine fetch = FetchServerManifest();
    co_await fetch;
    engine::Routine download = DownloadMissingBundles();
    co_await download;
}

engine::Routine BundleDownloaderManager::FetchServerManifest() {
    engine::HttpOptions options;
    // Seconds to milliseconds, with a floor of one second: 30 gives 30000, while 0 or a negative
    // setting gives 1000.
    options.timeoutMs = static_cast<long>(std::max(1, _dataManager->GetBundleSettings().RequestTimeout)) * 1000;
    options.maxBodyBytes = 16u << 20;
    auto request = engine::Http::Get(_dataManager->BundleUrl() + "/" + _dataManager->ManifestName(), options);
    engine::WaitRequest wait(request);
    co_await wait;
    // A failed fetch is not fatal: with no server manifest, the next step works from the local
    // one.
    if (!request->IsOk()) co_return;
    _serverManifestContent = request->TakeBody();
    std::string error;
    _serverManifest = BundleManifest::Parse(*_serverManifestContent, &error);
    if (!_serverManifest) {
        // The server's text goes to the log escaped and cut short.
        D::Error("[BundleManager] Decoding server manifest failed. Json " +
                 engine::Log::Escape(*_serverManifestContent) + ". Error " + engine::Log::Escape(error));
        _serverManifestContent.reset();
        co_return;
    }
    // Without a local manifest there is nothing to compare with, so the server's is dropped. An
    // equal code passes this check but does not start an update later.
    if (!_localManifest || !CheckManifestValid(*_localManifest, *_serverManifest)) {
        _serverManifest.reset();
        _serverManifestContent.reset();
    }
}

engine::Routine BundleDownloaderManager::DownloadMissingBundles() {
    engine::Files::EnsureDirectory(_dataManager->PersistentDir());
    // Local code 12 and server code 13 mean an update: the server's list is used, whatever is not
    // manual-only. With 12 on both sides the local list is used, and only its remote-only bundles
    // are fetched.
    bool updateMode = _serverManifest && _localManifest && _serverManifest->BundleCode > _localManifest->BundleCode;
    const BundleManifest* list = updateMode ? &*_serverManifest : (_localManifest ? &*_localManifest : nullptr);
    if (!list) co_return;
    std::vector<std::string> names;
    for (const auto& info : list->BundleInfos) {
        if (info.IsManualOnly) continue;
        if (!updateMode && !info.IsRemoteOnly) continue;
        std::string file = engine::Paths::Join(_dataManager->PersistentDir(), info.BundleName);
        if (_dataManager->CheckBundleFileStatus(file, info) == BundleFileStatus::NeedDownload) {
            // Also registers bundles that appear only in the server's list, so that they have a
            // catalogue entry before their download is queued.
            _dataManager->UpdateBundleInfoStatus(info, BundleFileStatus::NeedDownload);
            if (std::find(names.begin(), names.end(), info.BundleName) == names.end()) names.push_back(info.BundleName);
        }
    }
    if (!names.empty()) {
        auto request = Enqueue(names);
        engine::WaitRequest wait(request);
        co_await wait;
        // The new manifest is saved only after its bundles have arrived. Otherwise the old one
        // stays in force, and a later run finds the same difference again.
        if (request->Status != EBundleDownloadStatus::Succeed) co_return;
    }
    if (!updateMode) co_return;
    if (_dataManager->SaveServerManifestToPersistent(*_serverManifestContent, *_serverManifest))
        _localManifest = _serverManifest;
    _serverManifestContent.reset();
}

std::shared_ptr<BundleSetDownloaderRequest> BundleDownloaderManager::Enqueue(const std::vector<std::string>& names) {
    auto request = std::make_shared<BundleSetDownloaderRequest>(_dataManager, names);
    _downloaderRequestLinkList.push_back(request);
    return request;
}

void BundleDownloaderManager::OnTickDownloaderRequests() {
    engine::Http::Poll();
    // The setting is held between 1 and 10, so 0 becomes 1 and 50 becomes 10. The allowance is
    // shared in queue order: with 4, if the first request takes 3, the second is offered 1. Once
    // it is used up, the requests behind are not even updated in this tick.
    int allowed = std::clamp(_dataManager->GetBundleSettings().ConcurrentFileDownloadMaxNum, 1, 10);
    for (auto it = _downloaderRequestLinkList.begin(); it != _downloaderRequestLinkList.end();) {
        auto request = *it;  // a callback may queue more; keep this one alive meanwhile
        request->Update();
        if (request->IsDone()) {
            it = _downloaderRequestLinkList.erase(it);
            continue;
        }
        allowed -= request->TryStartDownloads(allowed);
        if (allowed < 1) break;
        ++it;
    }
}

void BundleDownloaderManager::AddDependencyClosure(const std::string& name, int depth) {
    if (depth > kMaxDependencyDepth) return;
    BundleInfoEx* info = _dataManager->TryGetBundleInfoEx(name);
    if (!info) {
        D::Error("[BundleManager] Failed to find bundle info for dependency, " + name);
        return;
    }
    for (const auto& dep : info->Info.Dependencies) {
        // Inserting before descending visits each dependency once, so shared and circular
        // dependencies end by themselves.
        if (_manualDependencyTemp.insert(dep).second) AddDependencyClosure(dep, depth + 1);
    }
}

std::shared_ptr<BundleSetDownloaderRequest> BundleDownloaderManager::ManualDownloadBundle(
    const std::set<std::string>& bundleNameSet, std::function<void(bool)> callback,
    std::function<void(uint64_t, uint64_t)> progressCallback) {
    if (bundleNameSet.empty()) {
        D::Error("[BundleManager] Manual bundle name set is null");
        if (callback) callback(false);
        return nullptr;
    }
    _manualDependencyTemp.clear();
    for (const auto& name : bundleNameSet) AddDependencyClosure(name, 0);
    std::vector<std::string> names(bundleNameSet.begin(), bundleNameSet.end());
    // A requested bundle can turn up among the dependencies, so it is skipped here. If "a" and "b"
    // depend on each other and "a" is requested, the closure holds both, and the list becomes "a",
    // "b".
    for (const auto& d : _manualDependencyTemp)
        if (!bundleNameSet.count(d)) names.push_back(d);
    auto request = std::make_shared<BundleSetDownloaderRequest>(_dataManager, names);
    request->OnComplete(std::move(callback));
    if (progressCallback) request->OnProgress(std::move(progressCallback));
    _downloaderRequestLinkList.push_back(request);
    return request;
}

void BundleDownloaderManager::Release() {
    if (_mono) _mono->StopAllRoutines();
    _mono = nullptr;
    _settings.reset();
    _manualDependencyTemp.clear();
}

}  // namespace game
