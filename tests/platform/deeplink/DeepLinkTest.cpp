/*
 * Checks which links the game accepts as its own and what state they leave behind. The first test
 * feeds strings straight to a manager, while the later ones attach a simulated device to a player,
 * so links come from device settings either at start or after a delay. Such a setup goes in a
 * fixed order: register the SDKs, merge the settings, attach the bridge, create the manager, then
 * release the manager before detaching. The last tests need no device and cover the end-of-link
 * callback and the tracking answer.
 */
#include <gtest/gtest.h>

#include "core/D.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "platform/privacy/AdTrackerMgr.h"

using namespace game;

TEST(DeepLinkingMgr, RecognisesOnlyItsOwnLaunchLinks) {
    D::IsDebug = true;
    struct Case {
        std::string url;
        bool launched;
        const char* logged;  // the start of the one error line, or none
    };
    // An unsupported link is compared as a whole line, prefix plus link. A link that cannot be
    // parsed is checked only at its two ends, so the wording of the reason between them may change
    // freely.
    const std::string unsupported = "[ProcessDeepLinkMgr]: unsupported link: ";
    const std::string failed = "[ProcessDeepLinkMgr]: error on OnColdStartDeepLinkActivated, ";
    const Case cases[] = {
        {"todo://activity?butterfly", true, nullptr},
        {"todo://activity", true, nullptr},
        {"https://example.org/activity?butterfly", false, "unsupported"},
        {"todo://Activity?butterfly", false, "unsupported"},  // exact host
        {"TODO://activity", false, "unsupported"},            // exact scheme
        {"activity?butterfly", false, "failed"},              // no scheme: not an absolute URI
        {"not a uri", false, "failed"},                       // a space is no URI character
        {"todo://activity?{0}%", false, "failed"},
    };
    for (const auto& c : cases) {
        // Both are made anew for each case, so neither the launched flag nor an error line carries
        // over from the link before.
        engine::LogCapture log;
        DeepLinkingMgr m;
        m.OnColdStartDeepLinkActivated(c.url);
        EXPECT_EQ(m.IsLaunchedByDeeplink, c.launched) << c.url;
        auto errors = log.Errors();
        if (!c.logged) {
            EXPECT_TRUE(errors.empty()) << c.url;
            continue;
        }
        // This must be an ASSERT, because errors[0] is read below and an empty list would be
        // indexed out of range.
        ASSERT_EQ(errors.size(), 1u) << c.url;
        if (std::string(c.logged) == "unsupported") {
            EXPECT_EQ(errors[0], unsupported + c.url);
        } else {
            // The reason, then the link as it came: never read as a format.
            EXPECT_EQ(errors[0].rfind(failed, 0), 0u) << errors[0];
            EXPECT_TRUE(errors[0].ends_with(", url: " + c.url)) << errors[0];
        }
    }
    DeepLinkingMgr m;
    EXPECT_EQ(m.StartActivity("todo://activity?butterfly"), "butterfly");
    EXPECT_EQ(m.StartActivity("todo://activity?todo?x"), "todo");
    EXPECT_EQ(m.StartActivity("todo://activity"), "");
}

TEST(DeepLinkingMgr, LaunchUrlComesFromTheDeviceAndIsReadAgainOnResume) {
    engine::Player player;
    engine::native::DesktopDevice device;
    engine::native::RegisterDesktopSdks(device);
    // The link has to be in the settings before Create, since the launched flag is expected to be
    // set as soon as Create returns.
    device.MergeSettings({{"launchUrl", "todo://activity?butterfly"}});
    engine::native::NativeBridge::Attach(player, &device);
    DeepLinkingMgr* m = DeepLinkingMgr::Create();
    EXPECT_EQ(DeepLinkingMgr::Create(), m);  // once
    EXPECT_TRUE(m->IsLaunchedByDeeplink);
    EXPECT_TRUE(m->IsInited);
    // Emptying the setting does nothing by itself; the flag drops when OnApplicationEnter reads
    // the launch link again.
    device.MergeSettings({{"launchUrl", ""}});
    m->OnApplicationEnter();
    EXPECT_FALSE(m->IsLaunchedByDeeplink);
    DeepLinkingMgr::Release();
    engine::native::NativeBridge::Detach();
}

TEST(DeepLinkingMgr, LinksArrivingWhileTheGameRunsReachItsHandlerAndChangeNothing) {
    engine::Player player;
    engine::native::DesktopDevice device;
    engine::native::RegisterDesktopSdks(device);
    // This link falls due 0.1 seconds into the run, so it is not a launch link and takes the
    // receiver object's path instead.
    device.MergeSettings({{"runtimeLinks", {{{"url", "todo://activity?butterfly"}, {"seconds", 0.1}}}}});
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);
    DeepLinkingMgr* m = DeepLinkingMgr::Create();
    ASSERT_NE(player.GetScene().Find(DeepLinkReceiver::ObjectName), nullptr);
    engine::LogCapture log;
    // Twelve frames of 1/60 second make 0.2 seconds, twice the delay of the link.
    for (int i = 0; i < 12; ++i) player.RunFrame(1 / 60.0f);
    bool delivered = false;
    for (auto& line : engine::native::DeviceLog::Lines())
        delivered |= line["kind"] == "answer" && line["object"] == DeepLinkReceiver::ObjectName &&
                     line["method"] == "OnDeepLinkActivated" && line["arg"] == "todo://activity?butterfly";
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(log.Contains("[NativeBridge]"));  // someone took it
    // The same address sets the flag when it is the launch link, but one that arrives during play
    // leaves both flags false.
    EXPECT_FALSE(m->IsLaunchedByDeeplink);
    EXPECT_FALSE(m->IsDeepLinking);
    DeepLinkingMgr::Release();
    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
}

TEST(DeepLinkingMgr, EndRunsTheCallbackOnlyWhileFollowingALink) {
    DeepLinkingMgr m;
    int ran = 0;
    m.SetDeepLinkCallback([&] { ++ran; });
    m.EndDeepLink();
    EXPECT_EQ(ran, 0);
    // EndDeepLink looks at this state: the call before it left the count at 0, and the one after
    // it runs the callback and clears the state.
    m.UpdateDeepLinkingState(true);
    m.EndDeepLink();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(m.IsDeepLinking);
    // A callback is set again so that the reset has something to drop; if it survived, the direct
    // execute call below would raise the count to 2.
    m.SetDeepLinkCallback([&] { ++ran; });
    m.UpdateDeepLinkingState(true);
    m.ResetDeepLink();
    m.ExecuteDeepLinkCallback();
    EXPECT_EQ(ran, 1);  // dropped by the reset
}

TEST(AdTrackerMgr, AlwaysGrantsAndRecordsTheAnswer) {
    AdTrackerMgr* m = AdTrackerMgr::Create();
    // Starting from NotDetermined proves that the callback delivered Authorized, and that it did
    // so before OnClick returned, as no frame is run.
    EATTStatus seen = EATTStatus::NotDetermined;
    m->OnClick([&](EATTStatus s) { seen = s; });
    EXPECT_EQ(seen, EATTStatus::Authorized);
    EXPECT_TRUE(m->IsClick());
    EXPECT_EQ(m->Status, EATTStatus::Authorized);
    AdTrackerMgr::Release();
}
