#pragma once
// A queued download of a set of bundles: one file downloader per bundle, one completion and progress.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bundles/BundleFileDownloader.h"
#include "engine/loop/Routine.h"

namespace game {

class BundleSetDownloaderRequest : public engine::AsyncRequest {
public:
    using CompleteCallback = std::function<void(bool)>;
    using ProgressCallback = std::function<void(uint64_t downloaded, uint64_t total)>;

    // Names the catalogue does not know are logged and left out.
    BundleSetDownloaderRequest(BundleDataManager* dataManager, const std::vector<std::string>& bundleNames);

    void OnComplete(CompleteCallback callback);
    void OnProgress(ProgressCallback callback);
    bool IsDone() const override {
        return Status == EBundleDownloadStatus::Succeed || Status == EBundleDownloadStatus::Failed;
    }
    int TryStartDownloads(int allowedCount);
    void Update();
    size_t FileCount() const { return _downloaders.size(); }
    const BundleFileDownloader& File(size_t i) const { return *_downloaders[i]; }
    uint64_t TotalNeedDownloadBytes() const { return _totalNeedDownloadBytes; }

    EBundleDownloadStatus Status = EBundleDownloadStatus::None;

private:
    std::vector<std::unique_ptr<BundleFileDownloader>> _downloaders;
    uint64_t _totalNeedDownloadBytes = 0;
    uint64_t _lastDownloadBytes = std::numeric_limits<uint64_t>::max();
    std::vector<CompleteCallback> _onComplete;
    std::vector<ProgressCallback> _onProgress;
};

}  // namespace game
