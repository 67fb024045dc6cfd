#pragma once
// Whether the device has internet access at all.
namespace game {

class NetworkMgr {
public:
    // True for mobile data or a local network; false in flight mode.
    static bool IsNetworkAvailable();
};

}  // namespace game
