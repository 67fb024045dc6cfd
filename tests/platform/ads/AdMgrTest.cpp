/*
 * Drives AdMgr against the desktop ad SDK and checks both sides: the AdShowType steps a caller
 * hears and the calls that reach the bridge classes. AdMgrFixture creates the manager, runs frames
 * until the SDK has started and the placements are loaded, and records the steps in order. SDK
 * answers arrive on later frames, so tests call, run frames and then look; a single long frame
 * stands for an ad being watched. Device settings that affect start-up are merged before the
 * manager is created. Banner layout, the readiness poller and the ad timing events are covered
 * with the same fixture.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/BannerAdapter.h"
#include "platform/ads/PelloxAdAndroid.h"
#include "platform/ads/RequestAdUtils.h"
#include "tests/platform/ads/AdTestSupport.h"

using namespace game;
using game::ADSDKv3::PelloxAdAndroid;

namespace {

struct AdMgrFixture : AdFixture {
    // Holds the steps in the order they were reported. Tests clear it when they want to see one
    // show by itself.
    std::vector<AdShowType> steps;
    // The callback writes to this fixture, so it must not be called after the test has ended.
    AdMgr::ShowCallback Record() {
        return [this](AdShowType t) { steps.push_back(t); };
    }
    // Created, started by the desktop SDK and allowed, as after start-up.
    AdMgr* StartedMgr() {
        // The fixed date keeps the run independent of the real clock.
        AdMgr* mgr = AdMgr::Create(false, engine::DateTime::FromParts(2026, 1, 1));
        Frames(20);
        mgr->_isRewardAllowed = true;
        mgr->_isInterAllowed = true;
        // Goes through the setter, unlike the two flags above, because changing the banner's
        // permission also acts on the banner itself.
        mgr->SetBannerAllowed(true);
        Frames(70);  // placements loaded
        return mgr;
    }
};

}  // namespace

// Right after Create just the mute setting and the init call have gone out. The placements follow
// once the SDK reports its start some frames later, and until then the manager refuses shows.
TEST_F(AdMgrFixture, StartsWithEveryKindOfAdDisallowedAndLoadsThePlacementsOnceTheSdkStarted) {
    AdMgr* mgr = AdMgr::Create(false, engine::DateTime::FromParts(2026, 1, 1));
    ASSERT_EQ(AdMgr::Inst, mgr);
    EXPECT_FALSE(mgr->_isRewardAllowed || mgr->_isInterAllowed || mgr->_isBannerAllowed);
    EXPECT_EQ(mgr->IsRewardShow(), AdState::NotAllowed);
    EXPECT_EQ(Calls(PelloxAdAndroid::BridgeClass), (std::vector<std::string>{"setMuteAd", "init"}));
    EXPECT_FALSE(mgr->_hasInitInter);
    Frames(20);
    EXPECT_TRUE(mgr->_hasInitBanner && mgr->_hasInitInter && mgr->_hasInitReward);
    // The order is part of the check: the banner's size is set before its load, and each of the
    // other two loads comes after a listener was set, so a result has somewhere to go.
    EXPECT_EQ(Calls(PelloxAdAndroid::BridgeClass),
              (std::vector<std::string>{"setMuteAd", "init", "setBannerSize", "load", "setADListener", "load",
                                        "setADListener", "load"}));
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "setBannerSize")[0], engine::Json::array({"banner", 60}));
    // The id goes through the settings class, which is why it is absent from the call lists above.
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeSettingsClass, "setProductionId")[0][0], "test-production");
    AdMgr::Release();
    EXPECT_EQ(AdMgr::Inst, nullptr);
}

TEST_F(AdMgrFixture, AFailedSdkStartIsLoggedAndShowsAreSkipped) {
    device.MergeSettings({{"ads", {{"initFail", true}}}});
    engine::LogCapture log;
    AdMgr* mgr = AdMgr::Create(false, {});
    // Permission is given so that the refused shows below can be put down to the failed start
    // alone.
    mgr->_isRewardAllowed = mgr->_isInterAllowed = true;
    Frames(20);
    EXPECT_TRUE(log.Contains("[AdMgr] Init failed, error: errorCode=1001:msg=adsdk init fail"));
    mgr->ShowRewardDirect("shop_reward", Record());
    mgr->ShowInterDirect("level_end", Record());
    // The video's caller hears that it is over; the interstitial's flow has its own time-out.
    EXPECT_EQ(steps, std::vector<AdShowType>{AdShowType::Close});
    EXPECT_TRUE(CallArgs(PelloxAdAndroid::BridgeClass, "show").empty());
}

// The empty id is refused inside Create, before init is called on the bridge, so the error is
// already logged without running a frame.
TEST_F(AdMgrFixture, AnEmptyProductionIdIsLoggedAndTheGameGoesOnWithoutAds) {
    // Must come before Create, which is where the id is read.
    GameSettings::Override("ProductionId", "");
    engine::LogCapture log;
    AdMgr* mgr = AdMgr::Create(false, {});
    EXPECT_TRUE(log.Contains("[AdMgr] Init failed, error: PelloxAd.Init: ProductionId is invalid"));
    EXPECT_TRUE(CallArgs(PelloxAdAndroid::BridgeClass, "init").empty());
    // Gives a late start the chance to happen; the reward placement must still be uninitialised.
    Frames(20);
    EXPECT_FALSE(mgr->_hasInitReward);
}

TEST_F(AdMgrFixture, AnExcludedDeviceNeverStartsTheSdk) {
    device.MergeSettings({{"deviceModel", "moto g pure"}});
    // The model was changed after the fixture was set up, so the device data is read again before
    // AdMgr is created.
    DeviceDefine::Init();
    AdMgr* mgr = AdMgr::Create(false, {});
    mgr->_isRewardAllowed = true;
    Frames(90);
    EXPECT_TRUE(CallArgs(PelloxAdAndroid::BridgeClass, "init").empty());
    // A caller waiting on the video must still be told that it is over, or it would wait for a
    // show that cannot come.
    mgr->ShowRewardDirect("shop_reward", Record());
    EXPECT_EQ(steps, std::vector<AdShowType>{AdShowType::Close});
}

// The cooldown is measured from _lastInterShowTime, which starts at -120, so the first
// interstitial is free at once. It is rewritten at the close: closed at T, the position is refused
// at T + 119.9 s and open again at T + 120 s.
TEST_F(AdMgrFixture, InterstitialCooldownRunsFromTheCloseForOneHundredTwentySeconds) {
    AdMgr* mgr = StartedMgr();
    EXPECT_TRUE(mgr->IsInterTimeValid("level_end"));  // straight after start-up
    mgr->RefreshShowId("level_end");
    // Copied beforehand, because the show passes the id to the SDK and then drops it from the
    // manager.
    std::string showId = mgr->GetShowId("level_end");
    mgr->ShowInterDirect("level_end", Record());
    EXPECT_EQ(steps, std::vector<AdShowType>{AdShowType::BeforeShow});
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "show")[0],
              engine::Json::array({"interstitial", "level_end", showId}));
    EXPECT_EQ(mgr->GetShowId("level_end"), AdMgr::InvalidShowId);  // dropped by the show
    Frames(2);
    EXPECT_EQ(steps.back(), AdShowType::Show);
    // Taken while the ad is on screen, to prove that the recorded time belongs to the close.
    float base = static_cast<float>(engine::Time::RealtimeSinceStartup());
    EXPECT_TRUE(mgr->IsInterTimeValid("level_end"));  // the cooldown starts at the close, not the show
    // One frame of 2.5 s is long enough for the desktop SDK to finish the ad and report its close.
    Frames(1, 2.5f);
    EXPECT_EQ(steps.back(), AdShowType::Close);
    float closedAt = mgr->_lastInterShowTime;
    EXPECT_GT(closedAt, base);
    EXPECT_EQ(mgr->_levelCount, 0);
    EXPECT_FALSE(mgr->IsInterTimeValid("level_end"));
    EXPECT_EQ(mgr->IsInterShow("level_end"), AdState::HasCooldown);
    // back_app is not held back by the cooldown that now blocks level_end.
    EXPECT_TRUE(mgr->IsInterTimeValid("back_app"));
    // A fixed close time to check the edge exactly.
    mgr->_lastInterShowTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    Frames(1, 119.9f);
    EXPECT_FALSE(mgr->IsInterTimeValid("level_end"));
    // Brings the total to 120 s: the limit itself already counts as cooled down.
    Frames(1, 0.1f);
    EXPECT_TRUE(mgr->IsInterTimeValid("level_end"));
}

// The ad runs through all its steps, yet the next level_end interstitial is not delayed by it.
TEST_F(AdMgrFixture, ABackToAppInterstitialDoesNotStartTheCooldown) {
    AdMgr* mgr = StartedMgr();
    mgr->ShowInterDirect("back_app", Record());
    Frames(1, 2.5f);
    Frames(2);
    EXPECT_EQ(steps, (std::vector<AdShowType>{AdShowType::BeforeShow, AdShowType::Show, AdShowType::Close}));
    // Still the starting value, so the close of a back_app ad did not record a time.
    EXPECT_FLOAT_EQ(mgr->_lastInterShowTime, -120.0f);
    EXPECT_TRUE(mgr->IsInterTimeValid("level_end"));
}

// An interstitial refused for permission or for cooldown is silent, so its caller must not depend
// on a step to go on. A refused video sends Close by itself, without BeforeShow.
TEST_F(AdMgrFixture, RefusedInterstitialsMakeNoCallbackARefusedVideoReportsItsClose) {
    AdMgr* mgr = StartedMgr();
    mgr->_isInterAllowed = false;
    mgr->ShowInterDirect("level_end", Record());
    EXPECT_EQ(mgr->IsInterShow("level_end"), AdState::NotAllowed);
    mgr->_isInterAllowed = true;
    // Moves the last close to now, which puts level_end in cooldown without showing an ad first.
    mgr->_lastInterShowTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    mgr->ShowInterDirect("level_end", Record());
    EXPECT_TRUE(steps.empty());
    mgr->_isRewardAllowed = false;
    mgr->ShowRewardDirect("shop_reward", Record());
    EXPECT_EQ(steps, std::vector<AdShowType>{AdShowType::Close});
    EXPECT_TRUE(CallArgs(PelloxAdAndroid::BridgeClass, "show").empty());
}

// BeforeShow goes out before the SDK has answered, so a failed show still has to be ended with
// Close. After that the caller's callback is no longer used, and further reports leave the two
// steps as they are.
TEST_F(AdMgrFixture, AVideoThatFailsToShowReportsOneCloseAndLaterReportsReachNoOne) {
    // Set before the manager starts, so the placements find no ad to load in the first place.
    device.MergeSettings({{"ads", {{"fill", false}}}});
    AdMgr* mgr = StartedMgr();
    mgr->ShowRewardDirect("shop_reward", Record());
    Frames(2);  // the SDK answers the show with an error: nothing will appear
    EXPECT_EQ(steps, (std::vector<AdShowType>{AdShowType::BeforeShow, AdShowType::Close}));
    mgr->OnRewardError();  // a later load failure on the same listener
    mgr->OnRewardClose();  // and a stray close
    EXPECT_EQ(steps.size(), 2u);
}

// After Show, an error must neither end the video early nor add a step. Complete and Close come
// once each, and the repeated close at the end is ignored.
TEST_F(AdMgrFixture, AShownVideoReportsItsCloseOnceEvenWhenTheSdkRepeatsIt) {
    AdMgr* mgr = StartedMgr();
    mgr->ShowRewardDirect("shop_reward", Record());
    Frames(2);
    mgr->OnRewardError();  // after the show began an error is no failed show
    Frames(1, 2.5f);
    Frames(2);
    mgr->OnRewardClose();
    EXPECT_EQ(steps, (std::vector<AdShowType>{AdShowType::BeforeShow, AdShowType::Show, AdShowType::Complete,
                                              AdShowType::Close}));
}

// The argument is added to the level before the comparison: level 11 with -1 gives 10, which is
// not above ten, while 12 gives 11 and passes. The cooldown must be over too, so level 12 is
// refused when the last close was just now.
TEST_F(AdMgrFixture, LevelEndGateNeedsLevelAboveTenAfterTheOffsetAndRecordsThePosition) {
    AdMgr* mgr = StartedMgr();
    struct Case {
        int level;
        bool cooled, expected;
    };
    const Case cases[] = {{11, true, false}, {12, true, true}, {12, false, false}, {30, true, true}};
    for (const auto& c : cases) {
        SetLevel(c.level);
        mgr->_lastInterShowTime = c.cooled ? -120.0f : static_cast<float>(engine::Time::RealtimeSinceStartup());
        // Emptied for each case to show that the position is recorded even when the answer is no.
        mgr->_interTimeValidPosition.clear();
        EXPECT_EQ(mgr->IsCanShowInterstitial(-1), c.expected) << c.level;
        EXPECT_EQ(mgr->_interTimeValidPosition, "level_end");
    }
}

// A video adds Complete between Show and Close. A second one can begin as soon as the placement
// has reloaded, with no waiting time between them.
TEST_F(AdMgrFixture, RewardedVideoReportsEveryStepAndKeepsNoCooldown) {
    AdMgr* mgr = StartedMgr();
    mgr->RefreshShowId("shop_reward");
    mgr->ShowRewardDirect("shop_reward", Record());
    Frames(1, 2.5f);
    Frames(2);
    EXPECT_EQ(steps, (std::vector<AdShowType>{AdShowType::BeforeShow, AdShowType::Show, AdShowType::Complete,
                                              AdShowType::Close}));
    EXPECT_EQ(mgr->GetShowId("shop_reward"), AdMgr::InvalidShowId);
    Frames(70);  // reloaded
    steps.clear();
    mgr->ShowRewardDirect("shop_reward", Record());
    EXPECT_EQ(steps, std::vector<AdShowType>{AdShowType::BeforeShow});
}

// The question is sent even when the position has no show id yet, carrying InvalidShowId in its
// place. The answer comes through the callback on a later frame.
TEST_F(AdMgrFixture, ReadinessAsksWithThePositionsShowId) {
    AdMgr* mgr = StartedMgr();
    std::vector<bool> answers;
    mgr->IsReady("interstitial", "level_end", [&](bool r) { answers.push_back(r); });
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "isReady")[0][2], AdMgr::InvalidShowId);
    mgr->RefreshShowId("level_end");
    mgr->IsReady("interstitial", "level_end", [&](bool r) { answers.push_back(r); });
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "isReady")[1][2], mgr->GetShowId("level_end"));
    Frames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // The placement loaded earlier is still there, so this show works and the missing fill is felt
    // at the reload. The null callback is accepted: the show runs without reporting steps.
    device.MergeSettings({{"ads", {{"fill", false}}}});
    mgr->ShowRewardDirect("shop_reward", nullptr);  // the reload after this show finds no fill
    Frames(1, 2.5f);
    Frames(70);
    mgr->IsReady("reward", "shop_reward", [&](bool r) { answers.push_back(r); });
    Frames(2);
    EXPECT_EQ(answers.back(), false);
}

// The banner needs level 7 or higher and a play screen, so level 100 on Home and level 6 in Play
// both fail. When permission is given but the rule fails, the state is Logic and not NotAllowed.
TEST_F(AdMgrFixture, BannerFollowsLevelAndScreen) {
    AdMgr* mgr = StartedMgr();
    struct Case {
        int level;
        GameScr scr;
        bool rule;
    };
    const Case cases[] = {{100, GameScr::Home, false},
                          {6, GameScr::Play, false},
                          {7, GameScr::Play, true},
                          {7, GameScr::JourneyPlay, true},
                          {50, GameScr::Journey, false}};
    for (const auto& c : cases) {
        SetLevel(c.level);
        SetScreen(c.scr);
        EXPECT_EQ(AdMgr::IsBannerRule(), c.rule) << c.level;
        EXPECT_EQ(mgr->IsBannerShow(), c.rule ? AdState::Success : AdState::Logic);
    }
    // Counts are compared with the value just before, because the set-up and the cases above may
    // have made banner calls of their own.
    size_t shown = CallArgs(PelloxAdAndroid::BridgeClass, "showBanner").size();
    SetLevel(7);
    SetScreen(GameScr::Play);
    mgr->RefreshBannerState();
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "showBanner").size(), shown + 1);
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "showBanner").back(),
              engine::Json::array({"banner", 0, 0, "banner", true, ""}));
    size_t hidden = CallArgs(PelloxAdAndroid::BridgeClass, "hideBanner").size();
    // The level and screen still satisfy the rule here, so NotAllowed shows that permission is
    // looked at first. Taking it away also hides the banner at once.
    mgr->SetBannerAllowed(false);
    EXPECT_EQ(mgr->IsBannerShow(), AdState::NotAllowed);
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "hideBanner").size(), hidden + 1);
}

// Level 6 gives a bottom offset of 105 and level 7 gives 205, a step of 100 at the level where the
// banner rule starts to hold. The offset is worked out from zero each time, so refreshing twice
// does not add up.
TEST_F(AdMgrFixture, BannerAdapterLiftsThePlayAreaByLevel) {
    StartedMgr();
    engine::Node* area = player.GetScene().CreateNode("Area");
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->SetOffsetMin({12, 30});  // as laid out: the adapter starts from (0, 0) whatever the layout holds
    auto* adapter = area->AddComponent<BannerAdapter>();
    adapter->_bottomOffsetIOS = 5;
    adapter->Init();
    SetLevel(6);
    adapter->Prepare();
    EXPECT_EQ(rect->offsetMin(), engine::Vec2(0, 105));
    SetLevel(7);
    adapter->Refresh();
    EXPECT_EQ(rect->offsetMin(), engine::Vec2(0, 205));
    adapter->Refresh();  // the same level gives the same offset, it does not pile up
    EXPECT_EQ(rect->offsetMin(), engine::Vec2(0, 205));
}

// BeginRequest reports false straight away, and the first Request asks the SDK without delay.
// After the answer the times add up: 0.5 s is too early, and a further 0.6 s makes 1.1 s and sends
// the next question.
TEST_F(AdMgrFixture, ReadinessPollerAsksOnceASecondAndIgnoresLateAnswers) {
    device.MergeSettings({{"ads", {{"fill", false}}}});
    StartedMgr();
    std::vector<bool> heard;
    RequestAdUtils poller("reward", "need_coins_reward", [&](bool r) { heard.push_back(r); });
    poller.BeginRequest();
    EXPECT_EQ(heard, std::vector<bool>{false});  // at once
    poller.Request(0.016f);
    EXPECT_TRUE(poller.IsRequesting());
    poller.Request(5);  // waiting for the answer: no second question
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "isValid").size(), 1u);
    Frames(2);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    poller.Request(0.5f);
    EXPECT_FALSE(poller.IsRequesting());
    poller.Request(0.6f);
    EXPECT_TRUE(poller.IsRequesting());
    poller.StopRequest();
    Frames(2);
    EXPECT_EQ(heard.size(), 2u);  // the late answer left the page's callback alone
    {
        // Destroyed at the end of this block with its question still open, so the answer must not
        // reach an object that no longer exists.
        RequestAdUtils gone("reward", "p", [&](bool r) { heard.push_back(r); });
        gone.BeginRequest();
        gone.Request(0.016f);
    }
    Frames(2);  // its answer arrives after it is gone
    // The third entry is the immediate false from the second poller's BeginRequest; its SDK answer
    // added nothing.
    EXPECT_EQ(heard.size(), 3u);
}

// The id in the event is the one stored for the position, so it can be matched with the show that
// follows. back_app has had no id refreshed and is reported with position "none" and the invalid
// id.
TEST_F(AdMgrFixture, ShowTimingEventsCarryThePositionsShowId) {
    AdMgr* mgr = StartedMgr();
    mgr->RefreshShowId("level_end");
    const std::string id = mgr->GetShowId("level_end");
    AnalyzeMgr::SendInterAdShowTiming("level_end");
    AnalyzeMgr::SendInterAdShowTiming("back_app");
    AnalyzeMgr::SendRewardAdShowTiming("shop_reward");
    // Keeps the parameters of the timing events in the order they were sent, so the indexes below
    // match the three calls above.
    std::vector<engine::Json> events;
    for (auto& line : engine::native::DeviceLog::Lines())
        if (line["kind"] == "event" && line["name"] == "ad_show_timing") events.push_back(line["params"]);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["ad_show_id"], id);
    EXPECT_EQ(events[0]["position"], "level_end");
    EXPECT_EQ(events[0]["placement"], "interstitial");
    EXPECT_EQ(events[1]["position"], "none");
    EXPECT_EQ(events[1]["ad_show_id"], "invalid_show_id");
    EXPECT_EQ(events[2]["placement_type"], "reward");
    EXPECT_EQ(events[2]["position"], "shop_reward");
}
