/*
 * Checks the ad bridge in both directions against the desktop device. Outgoing calls made through
 * PelloxAd are read back from the device log by class and method; incoming ones are imitated with
 * NativeBridge::SendMessage, addressed to the receiver names that EventCallback hands out, and
 * reach the recording listeners once frames have run. Tests that need full control of the answers
 * detach the device and attach the player again without one. Tables, settings and id creation need
 * no device and run as plain tests.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/loop/Clock.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdPlatform.h"
#include "platform/ads/PelloxAdAndroid.h"
#include "tests/platform/ads/AdTestSupport.h"

using namespace game;
using namespace game::ADSDKv3;
using engine::native::NativeBridge;

namespace {

// Flattens each callback to one string in one list, so a single comparison covers which callbacks
// came, with what, and in what order.
struct RecordingListener : IADListener {
    std::vector<std::string> seen;
    void OnADLoaded(const std::string& p) override { seen.push_back("loaded:" + p); }
    void OnError(const std::string& p, const AdError& e) override { seen.push_back("error:" + p + ":" + e.ToString()); }
    void OnADShow(const std::string& p) override { seen.push_back("show:" + p); }
    void OnADClose(const std::string& p) override { seen.push_back("close:" + p); }
    void OnRewardedVideoCompleted(const std::string& p) override { seen.push_back("complete:" + p); }
};

// Keeps the code and the message apart, because the payload tests check how one string is split
// into the two.
struct RecordingInit : IInitListener {
    int successes = 0;
    std::vector<std::pair<int, std::string>> errors;
    void OnSuccess() override { ++successes; }
    void OnError(const AdError& e) override { errors.emplace_back(e.Code, e.Msg); }
};

struct RecordingEvents : IEventListener {
    std::vector<std::pair<std::string, Platform::Analyze::AnalyticsParams>> events;
    std::vector<std::pair<std::string, std::string>> properties;
    void SendEvent(const std::string& n, const Platform::Analyze::AnalyticsParams& p) override {
        events.emplace_back(n, p);
    }
    void SetEventProperty(const std::string& k, const std::string& v) override { properties.emplace_back(k, v); }
};

// Supplies a non-empty production id, without which Init throws. The init listener may stay null
// for tests that do not wait for the start.
PelloxAdSettings Settings(std::shared_ptr<IInitListener> init = nullptr) {
    return PelloxAdSettings().SetProductionId(std::string("prod")).SetInitListener(std::move(init));
}

}  // namespace

// FromName returns a reference to a shared table entry, so the checks compare addresses, not
// contents. An unknown or empty name gives the UNKNOWN entry, which spares callers a null check.
TEST(AdTables, ErrorTextPlatformLookupAndTheEmptyAbTestText) {
    EXPECT_EQ(AdError::NoFill.ToString(), "errorCode=1200:msg=no fill");
    EXPECT_EQ(AdError::AdShowFail.Code, 2110);
    EXPECT_EQ(AdPlatform::Count(), 36u);
    EXPECT_EQ(&AdPlatform::FromName("AdMob"), &AdPlatform::ADMOB);
    EXPECT_EQ(&AdPlatform::FromName("MAX"), &AdPlatform::APPLOVINMAX);
    EXPECT_EQ(&AdPlatform::FromName("engineads"), &AdPlatform::ENGINE);
    EXPECT_EQ(&AdPlatform::FromName("not-a-network"), &AdPlatform::UNKNOWN);
    EXPECT_EQ(&AdPlatform::FromName(""), &AdPlatform::UNKNOWN);
    // The hash is that of the lower-case text "admob", although the lookup above found the same
    // entry by "AdMob".
    EXPECT_EQ(std::hash<AdPlatform>{}(AdPlatform::ADMOB), std::hash<std::string>{}("admob"));
    EXPECT_EQ(PelloxAdSettings().GetABTestValuesJsonString(), "{}");
}

// The install time is taken as local and shifted by the clock's offset before it is counted in
// milliseconds.
TEST(AdTables, InstallTimeIsMillisecondsSinceTheLocalEpoch) {
    engine::Clock::SetUtcOffset(engine::TimeSpan::FromSeconds(2 * 3600));
    PelloxAdSettings s;
    // 1970-01-01 02:00:01.5 local is one and a half seconds after the epoch at UTC+2.
    s.SetInstallTime(engine::DateTime::FromParts(1970, 1, 1, 2, 0, 1) + engine::TimeSpan::FromMilliseconds(500.9));
    // 02:00:01 less the two hours leaves 1000 ms, and 500.9 ms is added: 1500.9, whose fraction is
    // dropped, not rounded up to 1501.
    EXPECT_EQ(s.GetInstallTimeMilliseconds(), 1500);
    s.SetInstallTime(engine::DateTime::FromParts(2026, 3, 1, 2));
    // 02:00 local on 1 March 2026 is midnight UTC, which is 1772323200 seconds after the epoch.
    EXPECT_EQ(s.GetInstallTimeMilliseconds(), 1772323200000LL);
    // The offset belongs to the static clock, so it is put back to zero for the tests that follow.
    engine::Clock::SetUtcOffset({});
}

// Settings travel one native call each on the settings class, and a single init on the bridge
// class follows. The listener goes last among the settings.
TEST_F(AdFixture, InitHandsTheSettingsOverInOrderThenStarts) {
    auto init = std::make_shared<RecordingInit>();
    PelloxAd* ad = PelloxAd::Get();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(PelloxAd::Get(), ad);
    ad->Init(Settings(init).SetMediaSource(std::string("fb")).SetUuid(std::string("u1")));
    const std::vector<std::string> expected = {"setProductionId",
                                               "setLocalDomainConfigPath",
                                               "setDebug",
                                               "setShowLog",
                                               "setTestMode",
                                               "setForceLocal",
                                               "setMediaSource",
                                               "setCampaignId",
                                               "setAfStatus",
                                               "setUuid",
                                               "setAbTestJson",
                                               "setInstallTime",
                                               "setInitListenerCallback"};
    // Comparing the whole list catches a missing, an added and a moved call alike.
    EXPECT_EQ(Calls(PelloxAdAndroid::BridgeSettingsClass), expected);
    EXPECT_EQ(Calls(PelloxAdAndroid::BridgeClass), std::vector<std::string>{"init"});
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeSettingsClass, "setLocalDomainConfigPath")[0][0], "ad/adConfig/");
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeSettingsClass, "setAbTestJson")[0][0], "{}");
    // A value that was not set is still handed over, as null; the call is not skipped.
    EXPECT_TRUE(CallArgs(PelloxAdAndroid::BridgeSettingsClass, "setAfStatus")[0][0].is_null());
    // The native side gets the name of a receiver, not the listener itself. Start-up answers are
    // sent to this name, as the error test below does by hand.
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeSettingsClass, "setInitListenerCallback")[0][0],
              "EventCallback_Listener");
    Frames(30);  // the desktop SDK reports its start after 0.2 s
    EXPECT_EQ(init->successes, 1);
}

// Covers an absent id and an empty one. The check comes before the first settings call, so a
// refused Init leaves no half-configured SDK behind: both classes have empty logs.
TEST_F(AdFixture, AnEmptyProductionIdThrowsAndStartsNothing) {
    PelloxAd* ad = PelloxAd::Get();
    for (auto id : {std::optional<std::string>(), std::optional<std::string>("")}) {
        try {
            ad->Init(PelloxAdSettings().SetProductionId(id));
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "PelloxAd.Init: ProductionId is invalid!!!!!!!!!!");
        }
    }
    EXPECT_TRUE(Calls(PelloxAdAndroid::BridgeSettingsClass).empty());
    EXPECT_TRUE(Calls(PelloxAdAndroid::BridgeClass).empty());
}

// The payload is "code:message", split at colons. Of "7:a:b" the second piece alone becomes the
// message. Without a second piece the message is the text "null", and a first piece that is no
// number gives code 0, so a malformed payload still reports an error.
TEST_F(AdFixture, InitErrorPayloadsGiveCodeAndMessage) {
    auto init = std::make_shared<RecordingInit>();
    // Asking for the name also registers the listener, so errors can be delivered here without a
    // full Init.
    EventCallback::GetInitListenerNotifyName(init);
    const std::pair<const char*, std::pair<int, std::string>> cases[] = {
        {"3:boom", {3, "boom"}}, {"7:a:b", {7, "a"}}, {"5", {5, "null"}}, {"boom", {0, "null"}}, {"", {0, "null"}}};
    for (auto& [payload, expected] : cases) NativeBridge::SendMessage("EventCallback_Listener", "OnInitError", payload);
    Frames(2);
    // Must hold before the loop below indexes the errors by case.
    ASSERT_EQ(init->errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(init->errors[i], cases[i].second) << cases[i].first;
}

// Each question carries a number, and the answer repeats it, which is how two questions about the
// same placement find their own callbacks. The numbers run per kind of question: readiness has
// reached 3 here while validity is still at 1.
TEST_F(AdFixture, ReadinessAnswersReachTheirOwnCallbackOnce) {
    std::vector<std::pair<int, bool>> answers;
    PelloxAd* ad = PelloxAd::Get();
    ad->IsReady("reward", "shop_reward", "id", [&](bool r) { answers.emplace_back(1, r); });
    ad->IsReady("reward", "shop_reward", "id", [&](bool r) { answers.emplace_back(2, r); });
    auto args = CallArgs(PelloxAdAndroid::BridgeClass, "isReady");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], engine::Json::array({"reward", "shop_reward", "id", "EventCallback_reward", 1}));
    EXPECT_EQ(args[1][4], 2);
    Frames(2);  // the desktop SDK's own answers (not started: False) arrive
    // Drops the desktop answers to questions 1 and 2, so the final comparison holds just those to
    // the hand-written payloads.
    answers.clear();
    ad->IsReady("reward", "p", "id", [&](bool r) { answers.emplace_back(3, r); });
    ad->IsValid("reward", "p", [&](bool r) { answers.emplace_back(4, r); });  // validity ids are counted apart
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "isValid")[0][3], 1);
    NativeBridge::Detach();  // only our own answers from here
    // Without a device nothing answers native calls, yet SendMessage still reaches the player's
    // receivers. No frame has run since the last two questions, so the desktop answers to them do
    // not get in first.
    NativeBridge::Attach(player, nullptr);
    // "tRUE 3" shows that case is ignored. "True 3" finds its callback already used up, 99 was not
    // handed out, and "nonsense" carries no number; these three must pass without effect.
    for (auto* payload : {"tRUE 3", "True 3", "False 99", "nonsense"})
        NativeBridge::SendMessage("EventCallback_reward", "IsReady", payload);
    NativeBridge::SendMessage("EventCallback_reward", "IsValid", "false 1");
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{3, true}, {4, false}}));
}

// Setting a null listener discards the whole receiver, including callbacks still waiting for an
// answer.
TEST_F(AdFixture, RemovingAListenerDropsTheReceiverAndItsIds) {
    auto listener = std::make_shared<RecordingListener>();
    PelloxAd* ad = PelloxAd::Get();
    ad->SetADListener("interstitial", listener);
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "setADListener")[0],
              engine::Json::array({"interstitial", "EventCallback_interstitial"}));
    bool called = false;
    ad->IsValid("interstitial", "level_end", [&](bool) { called = true; });
    // The validity question above is still open at this point. Its answer finds no receiver in the
    // frames below, so `called` stays false.
    ad->SetADListener("interstitial", nullptr);
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "setADListener").size(), 1u);  // no native call for a removal
    EXPECT_EQ(EventCallback::Find("interstitial"), nullptr);
    Frames(2);
    EXPECT_FALSE(called);
    ad->IsValid("interstitial", "level_end", [](bool) {});
    // The number is 1 again, not 2, because the question created a new receiver with a fresh
    // count.
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "isValid").back()[3], 1);
    EXPECT_TRUE(listener->seen.empty());
}

// An error is passed on when it parses as JSON and has a numeric code. The three bad ones are
// dropped silently, and the completion sent after them shows that they do not block later
// messages.
TEST_F(AdFixture, PlacementMessagesReachTheListenerAndBadErrorsReachNothing) {
    auto listener = std::make_shared<RecordingListener>();
    PelloxAd::Get()->SetADListener("reward", listener);
    NativeBridge::Detach();
    NativeBridge::Attach(player, nullptr);
    NativeBridge::SendMessage("EventCallback_reward", "OnADLoaded", "max");
    // The code arrives as text, "1200", and is turned into a number before it reaches AdError.
    NativeBridge::SendMessage("EventCallback_reward", "OnError", R"({"platform":"max","code":"1200","msg":"no fill"})");
    NativeBridge::SendMessage("EventCallback_reward", "OnError", R"({"platform":"max","code":"x","msg":"m"})");
    NativeBridge::SendMessage("EventCallback_reward", "OnError", R"({"platform":"max","msg":"m"})");
    NativeBridge::SendMessage("EventCallback_reward", "OnError", "not json");
    NativeBridge::SendMessage("EventCallback_reward", "OnRewardedVideoCompleted", "max");
    Frames(2);
    EXPECT_EQ(listener->seen,
              (std::vector<std::string>{"loaded:max", "error:max:errorCode=1200:msg=no fill", "complete:max"}));
}

// SDK events, event properties and impressions share one receiver and are told apart by method
// name.
TEST_F(AdFixture, SdkEventsAndImpressionsAreForwarded) {
    auto events = std::make_shared<RecordingEvents>();
    AdEventHelper::SetEventListener(events);
    std::vector<AdImpressionData> impressions;
    PelloxAd::Get()->SetAdImpressionListener([&](const AdImpressionData& d) { impressions.push_back(d); });
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "setAdImpressionListener")[0][0], "EventCallback_Listener");
    const std::string r = "EventCallback_Listener";
    // eventNameKey is taken out as the event's name, which leaves the two parameters `unit` and
    // `ms`.
    NativeBridge::SendMessage(r, "SendEvent", R"({"eventNameKey":"ad_load","unit":"u","ms":12})");
    NativeBridge::SendMessage(r, "SendEvent", "");
    NativeBridge::SendMessage(r, "SendEvent", "[1,2");
    NativeBridge::SendMessage(r, "SetEventProperty", R"({"EventPropertyKey":"k","EventPropertyValue":"v"})");
    NativeBridge::SendMessage(r, "OnAdImpression", R"({"PlacementId":"reward","Platform":"AdMob","Ecpm":1.5})");
    // This is valid JSON but not an object, so no impression is made from it.
    NativeBridge::SendMessage(r, "OnAdImpression", "42");
    Frames(2);
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_EQ(events->events[0].first, "ad_load");
    ASSERT_EQ(events->events[0].second.size(), 2u);
    EXPECT_EQ(events->properties, (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].PlacementId, "reward");
    // A field absent from the payload stays unset, while the platform name is resolved to its
    // table entry.
    EXPECT_FALSE(impressions[0].Position.has_value());
    EXPECT_EQ(impressions[0].Platform, &AdPlatform::ADMOB);
    EXPECT_DOUBLE_EQ(impressions[0].Ecpm, 1.5);
}

// The last attribution is remembered, with Init's values as the starting point. A request equal to
// it in media source, campaign and status makes no native call.
TEST_F(AdFixture, CampaignRequestOnlyWhenTheAttributionChanged) {
    PelloxAd* ad = PelloxAd::Get();
    ad->Init(Settings().SetMediaSource(std::string("fb")).SetCampaignId(std::string("c1")));
    ad->RequestForCampaign(std::string("fb"), std::string("c1"), std::nullopt);
    EXPECT_TRUE(CallArgs(PelloxAdAndroid::BridgeClass, "requestForCampaign").empty());
    // Of these three, the first changes the status from unset to "Non-organic" and goes out, the
    // second repeats it and is held back, and the third changes the campaign to c2 and goes out:
    // two calls.
    ad->RequestForCampaign(std::string("fb"), std::string("c1"), std::string("Non-organic"));
    ad->RequestForCampaign(std::string("fb"), std::string("c1"), std::string("Non-organic"));
    ad->RequestForCampaign(std::string("fb"), std::string("c2"), std::string("Non-organic"));
    auto calls = CallArgs(PelloxAdAndroid::BridgeClass, "requestForCampaign");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], engine::Json::array({"fb", "c2", "Non-organic"}));
}

// The native argument order differs from the C++ one: BOTTOM goes over as 0, then the offset 5,
// and only then the position text.
TEST_F(AdFixture, BannerCallPutsThePositionIdAfterTheIntegers) {
    PelloxAd::Get()->ShowBannerAD("banner", "pos", BannerPosition::BOTTOM, 5, true, "");
    EXPECT_EQ(CallArgs(PelloxAdAndroid::BridgeClass, "showBanner")[0],
              engine::Json::array({"banner", 0, 5, "pos", true, ""}));
    EXPECT_FLOAT_EQ(PelloxAd::Get()->GetBannerSizePixel("banner"), 150.0f);
}

// The text form has groups of 8, 4, 4, 4 and 12 digits, so with four dashes it is 36 long and the
// dashes sit at 8, 13, 18 and 23.
TEST(AdShowId, IsAVersionFourGuid) {
    std::string a = PelloxAd::CreateAdShowId();
    std::string b = PelloxAd::CreateAdShowId();
    // An assertion, not an expectation, because the fixed indices below rely on this length.
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(a[i], '-');
    EXPECT_EQ(a[14], '4');
    // The variant digit has the bits 10xx, which leaves 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
}
