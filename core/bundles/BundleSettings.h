#pragma once
// The bundle settings: the built-in resource "BundleSettings". The content host is a build setting
// ("BundleHost" in settings.json) and empty by default, so nothing is fetched unless configured.
#include <string>
#include <vector>

namespace game {

class BundleSettings {
public:
    enum class Platform { Android = 0, iOS = 1 };
    using PlatformKind = Platform;
    struct BuildVersion {
        PlatformKind Platform = PlatformKind::Android;
        std::string BundleVersion = "0.1.0";
        int BundleCode = 1;
        std::string MinAppVersion = "0.1.0";
    };

    bool EnableRemoteBundle = false;
    std::string ProjectName = "project";
    std::string Host;
    int RequestTimeout = 60;
    int ConcurrentFileDownloadMaxNum = 2;
    int CheckRemoteBundleDelayTime = 40;
    std::vector<std::string> RemoteOnlyFolders;
    std::vector<std::string> ManualOnlyFolders;
    BuildVersion Android{PlatformKind::Android};
    BuildVersion iOS{PlatformKind::iOS};
    bool PrewarmAllShadersInSVC = true;
    std::string SVCAddress;

    // The resource's values over the defaults; a missing or damaged resource logs and keeps defaults.
    static BundleSettings Load();
    static BundleSettings FromJsonText(const std::string& text, bool* ok = nullptr);
    static const char* PlatformName(PlatformKind p) { return p == PlatformKind::iOS ? "iOS" : "Android"; }
};

}  // namespace game
