/*
 * Opens bundles together with their dependencies, counts the references to them and reads assets
 * out of them. PlanLoad orders the bundles dependencies first and says how often each is reached;
 * a load raises the counts by those numbers and UnloadByBundleName lowers them by the same ones,
 * so a matched pair cancels out. _bundleDict holds the open bundles and _openOrder the order they
 * were opened in, and the two must change together. Async loads are queued and wait for OnTick to
 * start the one at the front, so they need it called regularly.
 */
#include "core/bundles/BundleLoader.h"

#include <algorithm>
#include <climits>

#include "core/D.h"
#include "core/bundles/BundleDataManager.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/object/Component.h"

namespace game {

namespace {
// Counts added for one load: a dependency reached along more paths than this is counted as this many.
constexpr int64_t kMaxPathCount = 1 << 30;

// Adds in 64 bits and stops at INT_MAX, since an overflowing count could turn negative and close a
// bundle still in use.
int Raised(int count, int by) {
    return static_cast<int>(std::min<int64_t>(int64_t{count} + by, INT_MAX));
}
}  // namespace

BundleLoader::~BundleLoader() = default;

engine::Routine BundleLoader::Init(engine::Component* mono, EBundleRuntimeEnv /*env*/) {
    // LoadAsync starts its routines on this component and returns null until it is set.
    _mono = mono;
    co_return;
}

bool BundleLoader::Exist(const std::string& path, bool checkFile) {
    return _dataManager->Exist(path, checkFile);
}

std::string BundleLoader::GetBundleName(const std::string& path) {
    return _dataManager->GetBundleName(path);
}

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
    // Only a sync load is refused here; an async load of such a bundle goes on and looks in the
    // streaming folder.
    if (!async && info->FileStatus == BundleFileStatus::NeedDownload) {
        D::Error(std::string(mode) + bundleName + " bundle that is not downloaded!");
        return nullptr;
    }
    bool downloaded = info->FileStatus == BundleFileStatus::Downloaded;
    _bundlePath = downloaded ? _dataManager->PersistentDir() : _dataManager->StreamingDir();
    std::string error;
    std::unique_ptr<engine::BundleFile> file;
    auto known = _tables.find(bundleName);
    // A name that fails the check leaves the file null and takes the same failure path as a file
    // that would not open.
    if (BundleVersionUtil::IsPlainFileName(bundleName))
        file = engine::BundleFile::Open(engine::Paths::Join(_bundlePath, bundleName), &error,
                                        known != _tables.end() ? known->second : nullptr);
    if (file) ++_opens;
    // Open is given the table kept from an earlier open. If the file comes back with a different
    // table, that one was newly read, so it is counted and replaces the kept one.
    if (file && (known == _tables.end() || known->second != file->SharedTable())) {
        ++_tablesRead;
        _tables[bundleName] = file->SharedTable();
    }
    if (!file) {
        // Forgetting the table makes the next attempt start from the file itself.
        if (known != _tables.end()) _tables.erase(known);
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

// Uses its own stack instead of recursion, so a long dependency chain cannot exhaust the call
// stack. If A needs B and C, and both need D, the plan is D, B, C, A with D counted twice and the
// others once. A cycle yields no plan at all.
std::optional<std::vector<BundleLoader::DependencyStep>> BundleLoader::PlanLoad(const std::string& bundleName,
                                                                                DependencyLists* lists) {
    // Depth first, each bundle walked once: the post-order opens dependencies before the bundles that
    // need them, in the order the recursive walk would first open them.
    struct Frame {
        std::string name;
        std::vector<std::string> deps;
        size_t next = 0;
    };
    // OnPath marks a bundle whose dependencies are still being walked, so meeting it again means a
    // cycle. Done marks one already in the post-order, which is skipped.
    enum class Mark { OnPath, Done };
    std::unordered_map<std::string, Mark> marks;
    DependencyLists ownLists;
    DependencyLists& depsOf = lists ? *lists : ownLists;
    std::vector<std::string> postOrder;
    std::vector<Frame> path;
    marks[bundleName] = Mark::OnPath;
    path.push_back({bundleName, _dataManager->GetDependenciesBundles(bundleName)});
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next < top.deps.size()) {
            // The name is copied and the index advanced before the push below, because growing the
            // vector may move the frames and leave "top" dangling.
            std::string dep = top.deps[top.next++];
            auto mark = marks.find(dep);
            if (mark == marks.end()) {
                marks.emplace(dep, Mark::OnPath);
                std::vector<std::string> deps = _dataManager->GetDependenciesBundles(dep);
                path.push_back({std::move(dep), std::move(deps)});
            } else if (mark->second == Mark::OnPath) {
                std::vector<std::string> cycle;
                // The part of the path from the repeated bundle to the top is exactly the loop;
                // what lies before it only leads there.
                auto from = std::find_if(path.begin(), path.end(), [&](const Frame& f) { return f.name == dep; });
                for (auto it = from; it != path.end(); ++it) cycle.push_back(it->name);
                ReportCycle(cycle, bundleName);
                return std::nullopt;
            }
            continue;
        }
        marks[top.name] = Mark::Done;
        postOrder.push_back(top.name);
        depsOf.emplace(top.name, std::move(top.deps));
        path.pop_back();
    }
    // A load raises each bundle once per path that reaches it; counted here over the walk's order instead
    // of by walking every path.
    std::unordered_map<std::string, int64_t> paths;
    paths[bundleName] = 1;
    // In reverse post-order a bundle comes after all the bundles that need it, so its count is
    // final when it is passed on. In the example above A gives 1 to B and C, and each of those
    // adds 1 to D.
    for (auto it = postOrder.rbegin(); it != postOrder.rend(); ++it) {
        int64_t through = paths[*it];
        // Counts can double with each layer of shared dependencies, so 40 such layers would give 2
        // to the 40th. The cap keeps the sum within 64 bits and the later cast to int valid.
        for (const auto& dep : depsOf[*it]) paths[dep] = std::min<int64_t>(paths[dep] + through, kMaxPathCount);
    }
    std::vector<DependencyStep> plan;
    plan.reserve(postOrder.size());
    for (auto& name : postOrder) {
        int count = static_cast<int>(paths[name]);
        plan.push_back({std::move(name), count});
    }
    return plan;
}

void BundleLoader::ReportCycle(const std::vector<std::string>& cycle, const std::string& bundleName) {
    // The same loop reached from any of its bundles is one loop: named from its smallest bundle.
    auto first = std::min_element(cycle.begin(), cycle.end());
    std::string text;
    // Runs one step past the end so that the first name closes the loop: C, A, B is written as A
    // -> B -> C -> A. Starting from the smallest name gives one text per loop, which lets the set
    // below suppress repeats.
    for (size_t i = 0; i <= cycle.size(); ++i) {
        if (i) text += " -> ";
        text += cycle[(static_cast<size_t>(first - cycle.begin()) + i) % cycle.size()];
    }
    if (_reportedCycles.insert(text).second)
        D::Error("[BundleLoader] Dependency cycle " + text +
                 "; bundles on it are not loaded (first asked: " + bundleName + ")");
}

std::vector<BundleLoader::DependencyStep> BundleLoader::DependencyExpansion(const std::string& bundleName) {
    // The names in the order the expansion (direct dependencies, then each one's own expansion) first
    // lists them, each with the number of times it lists it.
    DependencyLists depsOf;
    auto plan = PlanLoad(bundleName, &depsOf);
    // For a bundle on or leading to a cycle the list is empty, so an unload then lowers the bundle
    // itself alone.
    if (!plan) return {};
    std::unordered_map<std::string, int> paths;
    for (const auto& step : *plan) paths[step.name] = step.paths;
    std::vector<DependencyStep> out;
    std::set<std::string> listed{bundleName}, expanded;
    std::vector<std::string> pending{bundleName};
    // Breadth of one bundle's list, then its dependencies' expansions in order: an explicit stack of
    // bundles still to expand, last pushed first.
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        // Several bundles may push the same dependency; only its first turn is expanded, because
        // its full count already comes from the plan.
        if (!expanded.insert(name).second) continue;
        const std::vector<std::string>& deps = depsOf[name];
        for (const auto& dep : deps)
            if (listed.insert(dep).second) out.push_back({dep, paths[dep]});
        // Pushed in reverse so that the first dependency is popped first. For A needing B and C,
        // which both need D, the result is B, C, D with counts 1, 1 and 2.
        for (auto it = deps.rbegin(); it != deps.rend(); ++it) pending.push_back(*it);
    }
    return out;
}

// A bundle already open is only raised; a new one starts at the given count, and one that fails to
// open leaves no entry. The pointer leads into _bundleDict and must not be used after that entry
// is erased.
LoadedAssetBundle* BundleLoader::OpenOrRaise(const std::string& bundleName, int count) {
    if (auto it = _bundleDict.find(bundleName); it != _bundleDict.end()) {
        it->second.RefCount = Raised(it->second.RefCount, count);
        return &it->second;
    }
    auto file = OpenFile(bundleName, false);
    if (!file) return nullptr;
    auto [it, _] = _bundleDict.emplace(bundleName, LoadedAssetBundle{bundleName, std::move(file), count});
    _openOrder.push_back(bundleName);
    return &it->second;
}

LoadedAssetBundle* BundleLoader::LoadBundle(const std::string& bundleName) {
    auto plan = PlanLoad(bundleName);
    if (!plan) return nullptr;
    LoadedAssetBundle* bundle = nullptr;
    // The bundle asked for is last in the plan, so its dependencies have been tried before it
    // opens. A failed dependency is logged and the load goes on; only the bundle's own failure
    // gives null.
    for (const auto& step : *plan) {
        LoadedAssetBundle* opened = OpenOrRaise(step.name, step.paths);
        if (step.name == bundleName)
            bundle = opened;
        else if (!opened)
            D::Error("[BundleLoader] Dependency " + step.name + " of " + bundleName + " failed");
    }
    return bundle;
}

// Each call raises the counts again, even for a bundle already open, so each successful load needs
// its own Unload of the path.
std::shared_ptr<engine::Asset> BundleLoader::LoadAsset(const std::string& path) {
    if (!Exist(path, false)) return nullptr;
    LoadedAssetBundle* bundle = LoadBundle(GetBundleName(path));
    if (!bundle) return nullptr;
    return LoadFromBundle(*bundle, path);
}

std::shared_ptr<engine::Asset> BundleLoader::LoadFromBundle(LoadedAssetBundle& bundle, const std::string& path) {
    std::string error;
    auto asset = bundle.Bundle->LoadAsset(path, &error);
    // No asset and no error text is not treated as damage: null is returned and the file stays.
    if (asset || error.empty()) return asset;
    // Opening checked the bundle's table; its assets are checked as they are first read.
    const std::string& name = bundle.BundleName;
    D::Error("[BundleLoader] Asset " + path + " of bundle " + name + " is damaged: " + error);
    BundleInfoEx* info = _dataManager->TryGetBundleInfoEx(name);
    // Only a downloaded file is deleted. The open bundle keeps its entry and count, so it still
    // has to be unloaded; the table is forgotten so that a new download is not opened with the old
    // one.
    if (info && info->FileStatus == BundleFileStatus::Downloaded) {
        D::Error("[BundleLoader] Deleting damaged bundle " + name + ": " + error);
        _dataManager->DeleteBundle(name);
        _tables.erase(name);
        info->FileStatus = BundleFileStatus::NeedDownload;
    }
    return nullptr;
}

void BundleLoader::Unload(const std::string& path, bool unloadAssets) {
    if (!Exist(path, false)) return;
    UnloadByBundleName(GetBundleName(path), unloadAssets);
}

void BundleLoader::UnloadByBundleName(const std::string& bundleName, bool unloadAssets) {
    UnloadBundle(bundleName, unloadAssets);
    for (const auto& step : DependencyExpansion(bundleName)) UnloadBundle(step.name, unloadAssets, step.paths);
}

void BundleLoader::UnloadBundle(const std::string& bundleName, bool unloadAssets, int refCount) {
    auto it = _bundleDict.find(bundleName);
    if (it == _bundleDict.end()) {
        D::Error("[BundleLoader] Unload fail, Name: " + bundleName);
        return;
    }
    // Lowering a count of 3 by 2 leaves 1 and the bundle stays open; reaching 0 or less closes it,
    // and the stored count is held at 0.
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
    // The atlas stays open while any of its direct dependencies is open with a nonzero count. Its
    // own count is not looked at.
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

// Changes the counts of direct dependencies that are open and closes nothing, even at 0. A
// negative count raises them.
void BundleLoader::UpdateBundleDependenciesRefCount(const std::string& assetPath, int count) {
    std::string bundleName = _dataManager->GetBundleName(assetPath);
    if (bundleName.empty()) return;
    for (const auto& dep : _dataManager->GetDependenciesBundles(bundleName)) {
        auto it = _bundleDict.find(dep);
        if (it != _bundleDict.end()) it->second.RefCount -= count;
    }
}

void BundleLoader::UnloadAllBundles() {
    // Reference counts are ignored here. The kept tables stay in _tables, so a bundle opened again
    // can still reuse its own.
    for (auto& [name, b] : _bundleDict) b.Bundle->UnloadAssets();
    _bundleDict.clear();
    _openOrder.clear();
}

void BundleLoader::UnloadSelectedBundles(const std::set<std::string>& bundleNames, bool unloadAssets) {
    // Works on a copy because closing bundles edits _openOrder. Going backwards closes later
    // bundles first, and those are the ones that may depend on earlier ones.
    std::vector<std::string> order = _openOrder;
    for (auto name = order.rbegin(); name != order.rend(); ++name) {
        if (!bundleNames.count(*name)) continue;
        auto it = _bundleDict.find(*name);
        if (it == _bundleDict.end()) continue;
        // The dependencies give back what all loads of this bundle added: a count of 3 with a
        // dependency reached twice lowers that dependency by 6. The product is formed in 64 bits
        // and capped before the cast.
        int64_t count = it->second.RefCount;
        for (const auto& step : DependencyExpansion(*name))
            UnloadBundle(step.name, unloadAssets,
                         static_cast<int>(std::min<int64_t>(count * step.paths, kMaxPathCount)));
        // Looked up again because the unloads above erase entries, and closing a sprite bundle may
        // have closed this one as its atlas. The assets are then released whatever unloadAssets
        // says, as that flag reaches only the dependencies.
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
    _mono->StartRoutine(LoadRoutine(GetBundleName(path), request, path));
    return request;
}

// The arguments are taken by value because the routine outlives the call that starts it;
// references to the caller's strings would dangle after the first wait.
engine::Routine BundleLoader::LoadRoutine(std::string bundleName, std::shared_ptr<AssetRequest> request,
                                          std::string assetPath) {
    // OnTick starts only the front request, so loads normally run one at a time in the order
    // asked. An abort is noticed only during this wait; once started, a load runs on.
    while (!request->IsStart) {
        if (request->IsAbort) co_return;
        co_await engine::NextFrame();
    }
    auto plan = PlanLoad(bundleName);
    if (!plan) {
        request->Finish(nullptr);
        co_return;
    }
    // Dependencies one after the other, then the bundle itself; a dependency that fails is skipped.
    LoadedAssetBundle* bundle = nullptr;
    for (const auto& step : *plan) {
        const bool isTarget = step.name == bundleName;
        auto it = _bundleDict.find(step.name);
        if (it == _bundleDict.end()) {
            if (!_dataManager->TryGetBundleInfoEx(step.name)) {
                D::Error("[BundleLoader]: Async load " + step.name + " bundle is non-existent");
                if (!isTarget) continue;
                request->Finish(nullptr);
                co_return;
            }
            // Opening reads the bundle's table; the frame wait keeps the load off the calling frame.
            co_await engine::NextFrame();
            // Another load may have opened or closed the bundle during the wait, so the earlier
            // lookup no longer holds. Without this one the bundle could be opened twice and its
            // count not raised.
            it = _bundleDict.find(step.name);
        }
        if (it != _bundleDict.end()) {
            it->second.RefCount = Raised(it->second.RefCount, step.paths);
        } else {
            auto file = OpenFile(step.name, true);
            if (!file) {
                if (!isTarget) continue;
                request->Finish(nullptr);
                co_return;
            }
            it = _bundleDict.emplace(step.name, LoadedAssetBundle{step.name, std::move(file), step.paths}).first;
            _openOrder.push_back(step.name);
        }
        // The target is the last step, so no frame wait falls between taking this pointer and
        // using it below.
        if (isTarget) bundle = &it->second;
    }
    request->Finish(bundle ? LoadFromBundle(*bundle, assetPath) : nullptr);
}

void BundleLoader::Unload(const std::shared_ptr<AssetRequest>& request, bool unloadAssets) {
    if (!request) return;
    // Starting the request lets a load still waiting in the queue run to its end, after which the
    // delayed unload can give its references back. Unloading right away would lower counts that
    // the load has not raised yet.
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
    // Moved to a local first, so the slot is already free while the unload runs.
    auto request = std::move(_delayUnloadRequest);
    _delayUnloadRequest.reset();
    Unload(request->AssetPath, _delayUnloadAssets);
}

void BundleLoader::OnTick() {
    if (_runningAssetRequest.empty()) return;
    // At most one request leaves the queue per tick, and the next one starts on the following
    // tick. "first" refers to the front element and must not be used after the pop.
    auto& first = _runningAssetRequest.front();
    first->IsStart = true;
    if (first->PeekDone()) {
        _runningAssetRequest.pop_front();
        RunDelayUnload();
    }
}

void BundleLoader::Release() {
    // The routines are stopped first so that none resumes on requests or bundles released below.
    // This stops every routine of the component, including any the loader did not start.
    if (_mono) _mono->StopAllRoutines();
    _delayUnloadRequest.reset();
    for (auto& r : _runningAssetRequest) r->Release();
    _runningAssetRequest.clear();
    UnloadAllBundles();
}

}  // namespace game
