#pragma once
// The two device facts the bundle system asks for: whether the device is online, and where the app's
// packaged (streaming) assets lie.
#include <string>

namespace game {

class BundleDefine {
public:
    // True unless the device reports no network at all.
    static bool IsConnect();
    // The packaged assets' folder (the bundles and their manifest lie under "AssetBundle" in it).
    static std::string StreamingAssetsPath();
};

}  // namespace game
