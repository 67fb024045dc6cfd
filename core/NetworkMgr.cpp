/*
 * Counts every reachability state except NotReachable as an available network.
 */
#include "core/NetworkMgr.h"

#include "engine/net/Reachability.h"

namespace game {

bool NetworkMgr::IsNetworkAvailable() {
    return engine::Reachability::Get() != engine::NetworkReachability::NotReachable;
}

}  // namespace game
