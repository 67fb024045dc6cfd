#pragma once
// The interstitial offered at the end of a level, shared by both play modes: asks the ad policy, renews the
// position's show id, reports the offer, asks the ad side whether an ad is ready and hands the show to the
// interstitial loading page. The level end never waits on the ad side for good: a refusal, a "not ready",
// a close before the show and an ad side that stays silent all report None, so the flow goes on.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/AdShowType.h"

namespace game {

// What a level end asks of the ad side; the game's boot plugs the ad manager in. Unset entries answer "no".
struct LevelEndAds {
    std::function<bool(int levelOffset)> IsCanShowInterstitial;
    std::function<void(const std::string& position)> RefreshShowId;
    std::function<void(const std::string& placement, const std::string& position, std::function<void(bool)>)> IsReady;
    std::function<void()> UpdateLevelCount;
    // The interstitial loading page with its callback and position; it shows the ad and reports.
    std::function<void(std::function<void(AdShowType)> callback, const std::string& position)> OpenLoadingInter;
};

class LevelEndInterstitial {
public:
    // How long the offer waits for the ad side (the ready check, or the show after the loading page) before it
    // goes on as if no ad was shown. Once an ad reports BeforeShow it may take as long as it likes.
    static constexpr float AnswerTimeout = 5.0f;

    // One offer at a time: a new one drops the reports of the one before. `callback` hears BeforeShow, Show,
    // Complete and Close as the ad reports them, and None at most once, when no ad will show.
    void Show(const LevelEndAds& ads, const std::string& position, std::function<void(AdShowType)> callback);
    // Forgets the offer in progress (tests, a full reload).
    void Reset();
    bool IsWaiting() const { return _state == State::Waiting; }

private:
    enum class State { Idle, Waiting, Showing, Done };

    void Report(uint64_t request, AdShowType type);
    void OnTimeout();

    uint64_t _request = 0;
    State _state = State::Idle;
    std::function<void(AdShowType)> _callback;
};

}  // namespace game
