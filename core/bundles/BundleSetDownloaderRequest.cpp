/*
 * Runs a set of file downloads as one request. TryStartDownloads starts files within a given
 * limit, and Update, called repeatedly, polls them and reports progress. Once each file has
 * succeeded or failed, Update settles Status and calls the completion callbacks. A callback added
 * after that is answered on the spot.
 */
#include "core/bundles/BundleSetDownloaderRequest.h"

#include "core/D.h"
#include "core/bundles/BundleDataManager.h"

namespace game {

BundleSetDownloaderRequest::BundleSetDownloaderRequest(BundleDataManager* dataManager,
                                                       const std::vector<std::string>& bundleNames) {
    _downloaders.reserve(32);
    for (const auto& name : bundleNames) {
        BundleInfoEx* info = dataManager->TryGetBundleInfoEx(name);
        if (!info) {
            D::Error("[BundleManager] Failed to find bundle info for dependency, " + name);
            continue;
        }
        _downloaders.push_back(std::make_unique<BundleFileDownloader>(dataManager, info));
        _totalNeedDownloadBytes += static_cast<uint64_t>(info->Info.Size);
    }
}

void BundleSetDownloaderRequest::OnComplete(CompleteCallback callback) {
    if (!callback) return;
    if (IsDone()) {
        callback(Status == EBundleDownloadStatus::Succeed);
        return;
    }
    _onComplete.push_back(std::move(callback));
}

void BundleSetDownloaderRequest::OnProgress(ProgressCallback callback) {
    if (!callback) return;
    if (IsDone()) {
        callback(_totalNeedDownloadBytes, _totalNeedDownloadBytes);
        return;
    }
    _onProgress.push_back(std::move(callback));
}

int BundleSetDownloaderRequest::TryStartDownloads(int allowedCount) {
    int counted = 0;
    for (auto& d : _downloaders) {
        // Files already running use up the allowance too. With a limit of 3, the first file
        // running and four waiting, two are started and 3 is returned.
        if (counted >= allowedCount) break;
        if (d->Status == EBundleDownloadStatus::None) {
            d->StartDownload();
            ++counted;
        } else if (d->Status == EBundleDownloadStatus::Downloading) {
            ++counted;
        }
    }
    if (counted > 0 && Status == EBundleDownloadStatus::None) Status = EBundleDownloadStatus::Downloading;
    return counted;
}

void BundleSetDownloaderRequest::Update() {
    if (IsDone()) return;
    uint64_t sum = 0;
    size_t failed = 0, succeeded = 0;
    for (auto& d : _downloaders) {
        d->CheckFinish();
        d->CheckTimeout();
        if (!_onProgress.empty() && d->Status != EBundleDownloadStatus::None) sum += d->GetDownloadedBytes();
        if (d->Status == EBundleDownloadStatus::Failed) ++failed;
        if (d->Status == EBundleDownloadStatus::Succeed) ++succeeded;
    }
    // _lastDownloadBytes starts at the largest uint64_t, so even a first sum of 0 is reported;
    // after that only changes are.
    if (!_onProgress.empty() && sum != _lastDownloadBytes) {
        _lastDownloadBytes = sum;
        for (auto& cb : _onProgress) cb(sum, _totalNeedDownloadBytes);
    }
    // A failed file does not end the set early, as the others are still waited for. With no files
    // 0 equals 0, so an empty set succeeds on its first Update.
    if (failed + succeeded != _downloaders.size()) return;
    Status = failed > 0 ? EBundleDownloadStatus::Failed : EBundleDownloadStatus::Succeed;
    // Status is already final and the list is moved out, so a callback that calls OnComplete again
    // is answered at once instead of changing the list being walked.
    auto callbacks = std::move(_onComplete);
    _onComplete.clear();
    _onProgress.clear();
    for (auto& cb : callbacks) cb(failed == 0);
}

}  // namespace game
