/*
 * Holds one process-wide network state, atomic so that any thread may read or set it, and
 * translates device settings into it. It starts as local network, so the device counts as online
 * until told otherwise.
 */
#include "engine/net/Reachability.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<NetworkReachability> g_value{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Reachability::Get() { return g_value.load(); }

void Reachability::Set(NetworkReachability value) { g_value = value; }

// Objects are unwrapped recursively, "reachability" before "online": {"reachability": "mobile",
// "online": false} gives the carrier network. Unmatched text, "wifi" included, falls through to
// local network.
NetworkReachability Reachability::FromSetting(const Json& v) {
    if (v.is_boolean())
        return v.get<bool>() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "none" || s == "off" || s == "offline") return NetworkReachability::NotReachable;
        if (s == "mobile" || s == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    if (v.is_object()) {
        if (auto it = v.find("reachability"); it != v.end()) return FromSetting(*it);
        if (auto it = v.find("online"); it != v.end()) return FromSetting(*it);
    }
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Reachability::SetFromDeviceSettings(const Json& settings) {
    if (!settings.is_object()) return;
    auto it = settings.find("network");
    // Without a "network" entry the current value stays.
    if (it != settings.end()) Set(FromSetting(*it));
}

}  // namespace engine
