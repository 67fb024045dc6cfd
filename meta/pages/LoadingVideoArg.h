#pragma once
// The open argument of the video loading page and the claim dialog: what video to show, what it gives
// and who hears how it went.
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsRecords.h"
#include "ui/framework/PageArg.h"

namespace game {

enum class RewardType { None = 0, Coin = 1 };
// Whether the claim dialog follows the video.
enum class RewardPageType { None = 0, Claim = 1 };

class LoadingVideoArg : public PageArg {
public:
    std::string Placement;  // "reward" or "interstitial"
    std::string Position;   // "shop_reward", "need_coins_reward"
    ::game::RewardType RewardType = ::game::RewardType::None;
    ::game::RewardPageType RewardPageType = ::game::RewardPageType::None;
    int Count = 0;
    Platform::Analyze::CoinsChange::SourceEnum CoinSource;
    std::function<void()> SuccessCallback;
    std::function<void()> FailCallback;
    std::function<void()> CloseAllRewardCallback;
};

}  // namespace game
