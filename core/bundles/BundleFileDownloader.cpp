/*
 * Fetches one bundle over HTTP and lets it count as downloaded only once its bytes have been
 * checked and written. StartDownload issues the request, and the owner then polls CheckTimeout and
 * CheckFinish; the latter passes the body to SaveBody and settles Status. The BundleInfoEx is
 * shared by pointer, so the new FileStatus is seen by others that hold the same record. Both polls
 * return at once when no request is held.
 */
#include "core/bundles/BundleFileDownloader.h"

#include "core/D.h"
#include "core/bundles/BundleDataManager.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/loop/Clock.h"

namespace game {

BundleFileDownloader::BundleFileDownloader(BundleDataManager* dataManager, BundleInfoEx* bundleInfoEx)
    : _dataManager(dataManager),
      _bundleInfoEx(bundleInfoEx),
      _timeout(dataManager->GetBundleSettings().RequestTimeout) {}

void BundleFileDownloader::StartDownload() {
    // A bundle already in the package or downloaded succeeds without a request, and the later
    // polls then find nothing to do.
    if (_bundleInfoEx->FileStatus != BundleFileStatus::NeedDownload) {
        Status = EBundleDownloadStatus::Succeed;
        return;
    }
    const std::string& name = _bundleInfoEx->Info.BundleName;
    if (!BundleVersionUtil::IsPlainFileName(name) || _dataManager->GetBundleSettings().Host.empty()) {
        D::Error("[BundleManager] Downloading bundle " + name + " failed. Error " +
                 (BundleVersionUtil::IsPlainFileName(name) ? "no content host is configured"
                                                           : "the name is not a plain file name"));
        Status = EBundleDownloadStatus::Failed;
        return;
    }
    // With a Size of 1000 the limit is 1001 bytes: a body one byte too long arrives whole and
    // fails the size check in SaveBody, while a longer one is cut off by the request.
    engine::HttpOptions options;
    // Never more than the manifest says, with a little slack so a longer body shows as a size error.
    options.maxBodyBytes = static_cast<size_t>(_bundleInfoEx->Info.Size) + 1;
    _webRequest = engine::Http::Get(_dataManager->BundleUrl() + "/" + name, options);
    // The maximum stands for "no count seen yet". Even a first count of 0 differs from it, so the
    // first CheckTimeout restarts the stall clock.
    _latestDownloadBytes = std::numeric_limits<uint64_t>::max();
    _latestDownloadRealtime = engine::Clock::RealSeconds();
    Status = EBundleDownloadStatus::Downloading;
}

void BundleFileDownloader::CheckTimeout() {
    if (!_webRequest || _isAbort || _webRequest->IsDone()) return;
    uint64_t bytes = _webRequest->DownloadedBytes();
    double now = engine::Clock::RealSeconds();
    if (bytes != _latestDownloadBytes) {
        _latestDownloadBytes = bytes;
        _latestDownloadRealtime = now;
    }
    // This measures time without progress, not total time: with a time-out of 30, a file that
    // gains a byte every 29 seconds is never aborted. The request is kept so that CheckFinish can
    // still settle Status.
    if (now - _latestDownloadRealtime > _timeout) {
        _webRequest->Abort();
        _isAbort = true;
    }
}

bool BundleFileDownloader::SaveBody(const std::string& body, std::string& error) {
    const BundleInfo& info = _bundleInfoEx->Info;
    std::string dir = _dataManager->PersistentDir();
    std::string path = engine::Paths::Join(dir, info.BundleName);
    if (body.size() != static_cast<uint64_t>(info.Size)) {
        error = D::SafeFormat("[BundleManager] {0} size error! expected {1} but file size {2}", info.BundleName,
                              info.Size, body.size());
        return false;
    }
    std::string formatError;
    // The format is checked in memory before the disk is touched, so a damaged body cannot replace
    // a file already there.
    if (!engine::BundleFile::FromBytes(body, &formatError)) {
        error = "[BundleManager] " + info.BundleName + " is damaged: " + formatError;
        return false;
    }
    if (!engine::Files::EnsureDirectory(dir)) {
        error = "cannot create " + dir;
        return false;
    }
    // Written beside and renamed over: a half-written file never sits under the bundle's name.
    if (!engine::Files::WriteAtomic(path, body, &error)) {
        engine::Files::Delete(path);
        if (error.empty()) error = "write failed";
        return false;
    }
    // The size is asked of the disk again, since a write that reported success may still have left
    // a wrong length. An unreadable size is reported as 0.
    auto size = engine::Files::Size(path);
    if (!size || *size != static_cast<uint64_t>(info.Size)) {
        engine::Files::Delete(path);
        error = D::SafeFormat("[BundleManager] {0} size error! expected {1} but file size {2}", info.BundleName,
                              info.Size, size ? *size : 0);
        return false;
    }
    return true;
}

void BundleFileDownloader::CheckFinish() {
    if (!_webRequest || !_webRequest->IsDone()) return;
    const std::string& name = _bundleInfoEx->Info.BundleName;
    if (_webRequest->IsOk()) {
        std::string error;
        std::string body = _webRequest->TakeBody();
        if (SaveBody(body, error)) {
            // Set only after SaveBody succeeds, because BundleLoader chooses the download folder
            // by this status.
            _bundleInfoEx->FileStatus = BundleFileStatus::Downloaded;
            Status = EBundleDownloadStatus::Succeed;
        } else {
            D::Error("[BundleManager] Writing server bundle " + name + " failed. Error " + error);
            Status = EBundleDownloadStatus::Failed;
        }
    } else {
        std::string error = _webRequest->Error();
        if (error == "response too large") {
            // Refused part-way: the bytes taken so far would read as a short file, so say what it is.
            uint64_t declared = _webRequest->TotalBytes();
            error = declared > static_cast<uint64_t>(_bundleInfoEx->Info.Size)
                        ? D::SafeFormat("[BundleManager] {0} size error! expected {1} but file size {2}", name,
                                        _bundleInfoEx->Info.Size, declared)
                        : D::SafeFormat("[BundleManager] {0} size error! expected {1} but the file is larger", name,
                                        _bundleInfoEx->Info.Size);
        }
        D::Error("[BundleManager] Downloading bundle " + name + " failed. Error " + error);
        Status = EBundleDownloadStatus::Failed;
    }
    // Dropping the request makes later polls return early, so the outcome is settled once.
    _webRequest.reset();
}

uint64_t BundleFileDownloader::GetDownloadedBytes() const {
    if (Status == EBundleDownloadStatus::Succeed) return static_cast<uint64_t>(_bundleInfoEx->Info.Size);
    if (_webRequest) return _webRequest->DownloadedBytes();
    // After a failure the request is gone and the last count seen by CheckTimeout is used; the "no
    // count yet" mark must read as 0, or a progress sum would be ruined.
    return _latestDownloadBytes == std::numeric_limits<uint64_t>::max() ? 0 : _latestDownloadBytes;
}

}  // namespace game
