#pragma once
// One bundle file of a download set: a GET of <base URL>/<bundle name>, the stall time-out, and the size
// and format checks before the file is kept in the download folder.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/bundles/BundleInfo.h"
#include "engine/net/Http.h"

namespace game {

class BundleDataManager;

enum class EBundleDownloadStatus { None = 0, Downloading = 1, Succeed = 2, Failed = 3 };

class BundleFileDownloader {
public:
    BundleFileDownloader(BundleDataManager* dataManager, BundleInfoEx* bundleInfoEx);

    void StartDownload();
    void CheckTimeout();
    void CheckFinish();
    uint64_t GetDownloadedBytes() const;
    EBundleDownloadStatus Status = EBundleDownloadStatus::None;
    const std::string& BundleName() const { return _bundleInfoEx->Info.BundleName; }

private:
    bool SaveBody(const std::string& body, std::string& error);

    BundleDataManager* _dataManager;
    BundleInfoEx* _bundleInfoEx;
    std::shared_ptr<engine::HttpRequest> _webRequest;
    bool _isAbort = false;
    int _timeout;
    uint64_t _latestDownloadBytes = std::numeric_limits<uint64_t>::max();
    double _latestDownloadRealtime = 0;
};

}  // namespace game
