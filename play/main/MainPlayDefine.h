#pragma once
// Constants of the main levels.
#include <fmt/format.h>

#include <string>

#include "platform/ads/LevelEndInterstitial.h"

namespace game {

class MainPlayDefine {
public:
    static constexpr int UnlockBannerLevel = 7;
    static constexpr int UnlockInterstitialLevel = 11;
    static constexpr int ChapterReward = 50;
    static constexpr int FileLevelCount = 100;
    static constexpr int ChapterBeginIndex = 1;
    static constexpr int NewbieLevelIndex = 1;
    static constexpr int NewbieLastIndex = 3;
    static constexpr const char* MainPlayLevelName = "main{0}.bytes";
    static constexpr float BonusRate = 0.97f;
    static constexpr float ChrysalisRate = 0.7f;
    static inline const std::string BonusSpace = fmt::format("<space={}em>", BonusRate);
    static inline const std::string ChrysalisSpace = fmt::format("<space={}em>", ChrysalisRate);
    static constexpr int WordCapacity = 16;
    static constexpr int BoxCapacity = 50;
    static constexpr float FinishEntranceInterval = 0.5f;
    static constexpr float FinishEntranceFlyIn = 1.0f;
    // How long the level end waits for the ad side (the ready check, or the show after the loading page)
    // before it goes on as if no interstitial was shown.
    static constexpr float InterstitialAnswerTimeout = LevelEndInterstitial::AnswerTimeout;
    // The input pause before the level-complete page when no interstitial showed.
    static constexpr float NoInterstitialInputPause = 0.3f;
};

}  // namespace game
