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
    using BoolCallback = std::function<void(bool)>;

    static constexpr const char* PlacementBanner = "banner";
    static constexpr const char* PlacementInterstitial = "interstitial";
    static constexpr const char* PlacementReward = "reward";
    static constexpr const char* PositionLevelEnd = "level_end";
    static constexpr const char* PositionBackApp = "back_app";
    static constexpr const char* InvalidShowId = "invalid_show_id";
    static constexpr float InterCooldownSeconds = 120;
    static constexpr int InterMinLevel = 10;
    static constexpr int BannerMinLevel = 6;
    static constexpr int BannerSize = 60;

    static inline AdMgr* Inst = nullptr;
    static AdMgr* Create(bool isDebug, engine::DateTime installTime);
    static void Release();

    int _levelCount = 2;
    std::unordered_map<std::string, std::string> _adShowIdDict;
    bool _hasInitBanner = false;
    bool _hasInitInter = false;
    bool _hasInitReward = false;
    // Set by start-up once its pages exist.
    bool _isBannerAllowed = false;
    bool _isInterAllowed = false;
    bool _isRewardAllowed = false;
    // Real seconds since start; "long ago" at first so the first interstitial may show at once.
    float _lastInterShowTime = -InterCooldownSeconds;
    std::string _interTimeValidPosition;
    std::string _interTimePosition;
    ShowCallback _onInterCallback;
    ShowCallback _onRewardCallback;
    // A rewarded show asked for and not closed yet, and whether the SDK has shown it.
    bool _rewardShowing = false;
    bool _rewardShown = false;

    void Init(bool isDebug, engine::DateTime installTime);

    void RefreshShowId(const std::string& position);
    std::string GetShowId(const std::string& position) const;
    void RemoveShowId(const std::string& position);

    void IsReady(const std::string& placement, const std::string& position, BoolCallback callback);
    void IsValid(const std::string& placement, const std::string& position, BoolCallback callback);

    bool IsCanShowInterstitial(int levelOffset);
    bool IsInterTimeValid(const std::string& position);
    void ShowInterDirect(const std::string& position, ShowCallback callback);
    AdState IsInterShow(const std::string& position);
    void SetInterAllowed(bool allowed) { _isInterAllowed = allowed; }

    // The callback hears Close once the video has gone, also when it could not be shown at all (not
    // allowed, the SDK not started, a show error), so no caller waits for ever; one show reports one Close.
    void ShowRewardDirect(const std::string& position, ShowCallback callback);
    AdState IsRewardShow() const { return _isRewardAllowed ? AdState::Success : AdState::NotAllowed; }
    void SetRewardAllowed(bool allowed) { _isRewardAllowed = allowed; }

    void SetBannerAllowed(bool allowed);
    void RefreshBannerState();
    void ShowBanner();
    void HideBanner();
    AdState IsBannerShow() const;
    // Main level above 6 and the player on a play screen.
    static bool IsBannerRule();

    void UpdateLevelCount() { ++_levelCount; }

    // The SDK's reports.
    void OnInitSuccess();
    void OnInterShow();
    void OnInterClose();
    void OnInterError() {}
    void OnRewardShow();
    void OnRewardComplete();
    void OnRewardClose();
    // Before the video showed: the show failed, and its caller hears Close.
    void OnRewardError();

    // The main ladder's current level (1 before any save is loaded).
    static int MainLevelIndex();

private:
    AdMgr();
    void ShowInterInternal(const std::string& position, ShowCallback callback);
    void ShowRewardInternal(const std::string& position, ShowCallback callback);
    // Ends the rewarded show in progress: its caller hears Close, and nothing more reaches it.
    void EndRewardShow();
    static float RealTime();
    static void MuteGameAudio(bool mute);
};

}  // namespace game
