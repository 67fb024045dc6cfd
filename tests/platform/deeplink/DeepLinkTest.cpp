#include <gtest/gtest.h>

#include "core/D.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopSdks.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "platform/privacy/AdTrackerMgr.h"

using namespace game;

TEST(DeepLinkingMgr, RecognisesOnlyItsOwnLaunchLinks) {
    D::IsDebug = true;
    struct Case {
        const char* url;
        bool launched;
        bool logged;
    };
    const Case cases[] = {
        {"todo://activity?butterfly", true, false},
        {"todo://activity", true, false},
        {"https://example.org/activity?butterfly", false, true},
        {"todo://Activity?butterfly", false, true},  // exact host
        {"not a uri", false, true},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        DeepLinkingMgr m;
        m.OnColdStartDeepLinkActivated(c.url);
        EXPECT_EQ(m.IsLaunchedByDeeplink, c.launched) << c.url;
        EXPECT_EQ(log.Contains("[ProcessDeepLinkMgr]: unsupported link: "), c.logged) << c.url;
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
    device.MergeSettings({{"launchUrl", "todo://activity?butterfly"}});
    engine::native::NativeBridge::Attach(player, &device);
    DeepLinkingMgr* m = DeepLinkingMgr::Create();
    EXPECT_EQ(DeepLinkingMgr::Create(), m);  // once
    EXPECT_TRUE(m->IsLaunchedByDeeplink);
    EXPECT_TRUE(m->IsInited);
    device.MergeSettings({{"launchUrl", ""}});
    m->OnApplicationEnter();
    EXPECT_FALSE(m->IsLaunchedByDeeplink);
    DeepLinkingMgr::Release();
    engine::native::NativeBridge::Detach();
}

TEST(DeepLinkingMgr, EndRunsTheCallbackOnlyWhileFollowingALink) {
    DeepLinkingMgr m;
    int ran = 0;
    m.SetDeepLinkCallback([&] { ++ran; });
    m.EndDeepLink();
    EXPECT_EQ(ran, 0);
    m.UpdateDeepLinkingState(true);
    m.EndDeepLink();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(m.IsDeepLinking);
    m.SetDeepLinkCallback([&] { ++ran; });
    m.UpdateDeepLinkingState(true);
    m.ResetDeepLink();
    m.ExecuteDeepLinkCallback();
    EXPECT_EQ(ran, 1);  // dropped by the reset
}

TEST(AdTrackerMgr, AlwaysGrantsAndRecordsTheAnswer) {
    AdTrackerMgr* m = AdTrackerMgr::Create();
    EATTStatus seen = EATTStatus::NotDetermined;
    m->OnClick([&](EATTStatus s) { seen = s; });
    EXPECT_EQ(seen, EATTStatus::Authorized);
    EXPECT_TRUE(m->IsClick());
    EXPECT_EQ(m->Status, EATTStatus::Authorized);
    AdTrackerMgr::Release();
}
