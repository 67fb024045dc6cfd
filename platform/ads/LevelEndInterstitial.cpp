/*
 * Runs one level-end offer as a small state machine: Idle, Waiting for the ad side, Showing, Done.
 * Show starts a numbered request and arms a timeout, the ready check leads to the loading page,
 * and every outcome passes through Report, which drops stale reports and tells the caller.
 */
#include "platform/ads/LevelEndInterstitial.h"

#include "core/Action.h"
#include "core/D.h"
#include "core/TimerEvent.h"
#include "platform/analytics/AnalyzeMgr.h"

namespace game {

void LevelEndInterstitial::Reset() {
    TimerEvent::Remove(Action<>(this, &LevelEndInterstitial::OnTimeout));
    _state = State::Idle;
    _callback = nullptr;
}

void LevelEndInterstitial::Show(const LevelEndAds& ads, const std::string& position,
                                std::function<void(AdShowType)> callback) {
    // Captured by the lambdas below, so an answer that belongs to an earlier offer no longer
    // matches _request and is ignored.
    const uint64_t request = ++_request;
    _callback = std::move(callback);
    _state = State::Waiting;
    TimerEvent::Remove(Action<>(this, &LevelEndInterstitial::OnTimeout));
    if (!ads.IsCanShowInterstitial || !ads.IsCanShowInterstitial(-1)) {
        Report(request, AdShowType::None);
        return;
    }
    if (ads.RefreshShowId) ads.RefreshShowId(position);
    AnalyzeMgr::SendInterAdShowTiming(position);
    if (!ads.IsReady) {
        Report(request, AdShowType::None);
        return;
    }
    // Armed before IsReady is called, so that an answer given during that call can still remove it
    // through Report.
    TimerEvent::Add(AnswerTimeout, Action<>(this, &LevelEndInterstitial::OnTimeout), false);
    // The loading page is asked for by value: the caller's services may change while the ad side answers.
    auto open = ads.OpenLoadingInter;
    ads.IsReady("interstitial", position, [this, request, open, position](bool ready) {
        if (request != _request || _state != State::Waiting) return;
        if (!ready || !open) {
            Report(request, AdShowType::None);
            return;
        }
        // The state is still Waiting here, so the same timeout also covers a loading page that
        // never reports.
        open([this, request](AdShowType type) { Report(request, type); }, position);
    });
}

void LevelEndInterstitial::Report(uint64_t request, AdShowType type) {
    // Done and Idle swallow late reports: after a timeout has reported None, a BeforeShow from the
    // same request goes nowhere.
    if (request != _request || _state == State::Done || _state == State::Idle) return;
    if (_state == State::Waiting) {
        switch (type) {
            case AdShowType::BeforeShow:
                // Showing: from here the play page's own fallback covers a close that never comes.
                _state = State::Showing;
                TimerEvent::Remove(Action<>(this, &LevelEndInterstitial::OnTimeout));
                break;
            case AdShowType::NotReady:
            case AdShowType::Close:
                // No ad came up (or the loading page was closed before it did): go on without one.
                type = AdShowType::None;
                break;
            default:
                break;
        }
    }
    if (type == AdShowType::None || type == AdShowType::Close) {
        // Set before the callback runs, so a callback that starts the next offer does not have its
        // new state overwritten.
        _state = State::Done;
        TimerEvent::Remove(Action<>(this, &LevelEndInterstitial::OnTimeout));
    }
    // A copy, because the callback may call Show or Reset and so replace _callback while it is
    // running.
    auto callback = _callback;
    if (callback) callback(type);
}

void LevelEndInterstitial::OnTimeout() {
    if (_state != State::Waiting) return;
    D::Error("[LevelEndInterstitial] no answer from the ad side in {0}s; going on without it", AnswerTimeout);
    Report(_request, AdShowType::None);
}

}  // namespace game
