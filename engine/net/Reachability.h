#pragma once
// Whether the device has internet access, and of which kind. On the desktop it comes from the device
// settings ("network": true/false or "none"/"wifi"/"mobile"); tests set it directly.
#include <functional>

#include "engine/io/Json.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Reachability {
public:
    static NetworkReachability Get();
    static void Set(NetworkReachability value);
    // Reads the "network" setting of a device settings object; anything unknown counts as online.
    static void SetFromDeviceSettings(const Json& settings);
    static NetworkReachability FromSetting(const Json& value);
};

}  // namespace engine
