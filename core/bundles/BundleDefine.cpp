/*
 * Asks the engine afresh on each call and keeps no state, so a change of network shows at once.
 */
#include "core/bundles/BundleDefine.h"

#include "engine/io/Paths.h"
#include "engine/net/Reachability.h"

namespace game {

bool BundleDefine::IsConnect() {
    return engine::Reachability::Get() != engine::NetworkReachability::NotReachable;
}

std::string BundleDefine::StreamingAssetsPath() {
    return engine::Paths::StreamingAssetsPath();
}

}  // namespace game
