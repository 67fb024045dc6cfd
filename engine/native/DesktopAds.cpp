/*
 * Imitates an ad SDK with delays taken from the device settings. Two registered classes share one
 * AdSdkState: the settings class names the receiver of the init result, and the SDK class handles
 * init, load, queries and show. The init listener must be set before init, which does nothing
 * without one, and load and show need a successful init. Results go out as Reply calls to named
 * receivers. Readiness is not a stored flag but a comparison of real time with the placement's
 * readyAt.
 */
#include "engine/native/DesktopAds.h"

#include <limits>
#include <map>
#include <memory>

#include "engine/loop/Time.h"

namespace engine::native {
namespace {

constexpr const char* kNetwork = "desktop";

struct AdPlacementState {
    std::string receiver;  // as its listener named it ("EventCallback_<placement>"); empty without one
    // Real time from which an ad is ready; never while unfilled.
    double readyAt = std::numeric_limits<double>::infinity();
    bool IsReady() const { return Time::RealtimeSinceStartup() >= readyAt; }
};

struct AdSdkState {
    std::string initReceiver;
    std::string impressionReceiver;
    bool started = false;
    std::map<std::string, AdPlacementState> placements;
};

// The code goes out as text, so 1200 becomes "1200" in the JSON.
std::string ErrorJson(int code, const char* msg) {
    return JsonUtil::Dump({{"platform", kNetwork}, {"code", std::to_string(code)}, {"msg", msg}});
}

// A load finishes `after` plus loadSeconds from now: a fill makes the placement ready, no fill reports the error.
// Only a placement given a listener hears how it went (the game loads the banner without one).
void StartLoad(DesktopDevice& d, AdSdkState& state, const std::string& placement, double after = 0) {
    // Creates the placement on first use, so one loaded without a listener still becomes ready.
    AdPlacementState& p = state.placements[placement];
    double delay = after + d.Seconds("ads.loadSeconds", 1.0);
    const bool fill = d.Flag("ads.fill", true);
    // Set now and not when the load ends: the placement turns ready by itself as time passes,
    // after the same delay as OnADLoaded. Loading again also makes a ready placement unready until
    // the new delay is over.
    p.readyAt = fill ? Time::RealtimeSinceStartup() + delay : std::numeric_limits<double>::infinity();
    if (p.receiver.empty()) return;
    if (fill)
        d.Reply(p.receiver, "OnADLoaded", kNetwork, delay);
    else
        d.Reply(p.receiver, "OnError", ErrorJson(1200, "no fill"), delay);
}

}  // namespace

void RegisterDesktopAds(DesktopDevice& device) {
    auto state = std::make_shared<AdSdkState>();
    device.RegisterClass(kAdSdkSettingsClass,
                         [state](DesktopDevice&, const std::string& method, const Args& args) -> Value {
                             if (method == "setInitListenerCallback" && !args.empty())
                                 state->initReceiver = AsString(args[0]);
                             return {};  // the other settings are only logged
                         });
    device.RegisterClass(kAdSdkClass, [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
        auto arg = [&](size_t i) { return i < args.size() ? AsString(args[i]) : std::string(); };
        if (method == "init") {
            if (state->initReceiver.empty()) return {};
            double delay = d.Seconds("ads.initSeconds", 0.2);
            if (d.Flag("ads.initFail", false)) {
                d.Reply(state->initReceiver, "OnInitError", "1001:adsdk init fail", delay);
            } else {
                // Takes effect at once, so a load sent before OnInitSuccess arrives is accepted.
                state->started = true;
                d.Reply(state->initReceiver, "OnInitSuccess", "", delay);
            }
            return {};
        }
        if (method == "setADListener") {
            state->placements[arg(0)].receiver = arg(1);
            return {};
        }
        if (method == "setAdImpressionListener") {
            state->impressionReceiver = arg(0);
            return {};
        }
        if (method == "load") {
            if (state->started) StartLoad(d, *state, arg(0));
            return {};
        }
        if (method == "isValid" || method == "isReady") {
            // isValid(placement, position, receiver, id); isReady(placement, position, showId, receiver, id)
            size_t receiverAt = method == "isValid" ? 2 : 3;
            // Uses find and not [], so asking about an unknown placement does not create it.
            auto it = state->placements.find(arg(0));
            bool ready = state->started && it != state->placements.end() && it->second.IsReady();
            // The id follows the receiver, at index 3 for isValid and 4 for isReady, and is echoed
            // in the answer: id 7 gives "True 7" or "False 7". A missing id counts as 0.
            long long id = receiverAt + 1 < args.size() ? AsInteger(args[receiverAt + 1]) : 0;
            d.Reply(arg(receiverAt), method == "isValid" ? "IsValid" : "IsReady",
                    std::string(ready ? "True " : "False ") + std::to_string(id));
            return {};
        }
        if (method == "show") {
            const std::string placement = arg(0);
            AdPlacementState& p = state->placements[placement];
            // The name is stored, so later loads of this placement report to it too; for "reward"
            // it is "EventCallback_reward".
            if (p.receiver.empty()) p.receiver = "EventCallback_" + placement;
            if (!state->started || !p.IsReady()) {
                d.Reply(p.receiver, "OnError", ErrorJson(2110, "ad show fail"));
                return {};
            }
            double length = d.Seconds("ads.showSeconds", 2.0);
            d.Reply(p.receiver, "OnADShow", kNetwork);
            if (!state->impressionReceiver.empty()) {
                Json impression = {{"PlacementId", placement},           {"Position", arg(1)},  {"Platform", "unknown"},
                                   {"AdUnitId", "desktop-" + placement}, {"AdType", placement}, {"Ecpm", 0.0}};
                d.Reply(state->impressionReceiver, "OnAdImpression", JsonUtil::Dump(impression));
            }
            // Queued before the close and with the same delay; other placements do not get it.
            if (placement == "reward") d.Reply(p.receiver, "OnRewardedVideoCompleted", kNetwork, length);
            d.Reply(p.receiver, "OnADClose", kNetwork, length);
            // The SDK loads the next one by itself once the show has closed.
            StartLoad(d, *state, placement, length);
            return {};
        }
        // A height outside 0 to 4000 gives 150, not the nearest bound.
        if (method == "getBannerHeightPixel") return d.Number("ads.bannerHeightPx", 150.0, 0, 4000);
        if (method == "getBannerOffsetPixel") return 0.0;
        return {};  // setMuteAd, setBannerSize, showBanner, hideBanner, requestForCampaign, showNetworkDebugger
    });
}

}  // namespace engine::native
