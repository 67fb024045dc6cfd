#pragma once
// The game's one ad manager: starts the ad SDK, loads the placements, gates interstitials by level and
// cooldown, shows the banner on the play screens and keeps one show id per position for analytics.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/DateTime.h"
#include "platform/ads/AdShowType.h"

namespace game {

class AdMgr {
public:
    using ShowCallback = std::function<void(AdShowType)>;

    static inline AdMgr* Inst = nullptr;
    static AdMgr* Create(bool isDebug, engine::DateTime installTime);
    static void Release();

    // Set by start-up once its pages exist.
    bool _isBannerAllowed = false;
    bool _isInterAllowed = false;
    bool _isRewardAllowed = false;

    void SetBannerAllowed(bool allowed);
    void SetInterAllowed(bool allowed) { _isInterAllowed = allowed; }
    void SetRewardAllowed(bool allowed) { _isRewardAllowed = allowed; }

    void Init(bool isDebug, engine::DateTime installTime);

private:
    AdMgr() = default;
};

}  // namespace game
