/*
 * Checks what the game learns from the device and what it asks of it, mostly by changing the
 * simulated device's settings and reading the recorded calls back from the device log. The fixture
 * attaches one player and one device per test and clears the static state of the id and analytics
 * classes on both sides of it. Settings are merged before the call that reads them, and anything
 * with a delay needs frames to be run. The notch tests also build a small canvas to see how far an
 * area moves.
 */
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"
#include "platform/device/NotchScreenAdapter.h"
#include "platform/ids/DravikMgr.h"
#include "platform/ids/NelvarMgr.h"

using namespace game;

// A gigabyte counts as 1000 MB here: 3000 gives 3 and is Low, while 3001 rounds up to 4 and is
// High. Dividing by 1024 would put both at 3 and fail the last case.
TEST(DeviceDefine, LevelFollowsMemoryRoundedUpToWholeGigabytes) {
    const std::pair<int, DeviceLevel> cases[] = {
        {3500, DeviceLevel::High}, {2900, DeviceLevel::Low}, {3000, DeviceLevel::Low}, {3001, DeviceLevel::High}};
    for (auto [mb, level] : cases) EXPECT_EQ(DeviceDefine::LevelForMemory(mb), level) << mb;
}

namespace {
struct DeviceFixture : ::testing::Test {
    engine::Player player;
    engine::native::DesktopDevice device;
    // The resets come first so that no id or queued state from an earlier test is seen. The log is
    // opened before the bridge is attached, so calls made from then on can be found in it.
    void SetUp() override {
        AnalyzeMgr::ResetForTests();
        NelvarManager::ResetForTests();
        QuintarisDRAVIK::ResetForTests();
        engine::native::RegisterDesktopSdks(device);
        engine::native::DeviceLog::Open("");
        engine::native::NativeBridge::Attach(player, &device);
    }
    // The managers are released while the bridge is still attached, and the bridge is detached
    // here because it points at the player and device, which are destroyed with the fixture.
    void TearDown() override {
        NelvarMgr::Release();
        DravikMgr::Release();
        DeviceDefine::Release();
        NelvarManager::ResetForTests();
        QuintarisDRAVIK::ResetForTests();
        engine::native::NativeBridge::Detach();
        engine::native::DeviceLog::Close();
        AnalyzeMgr::ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame(1 / 60.0f);
    }
};
}  // namespace

TEST_F(DeviceFixture, DeviceFactsComeFromTheDeviceSettings) {
    device.MergeSettings({{"memoryMB", 2900}, {"notchHeight", 80}, {"country", "gb"}, {"deviceModel", "Pixel"}});
    DeviceDefine::Init();
    EXPECT_EQ(DeviceDefine::GetDeviceLevel(), DeviceLevel::Low);
    EXPECT_TRUE(DeviceDefine::IsNotchScreen());
    EXPECT_EQ(DeviceDefine::GetNotchHeight(), 80);
    EXPECT_EQ(DeviceDefine::GetCountry(), "gb");  // callers upper-case it
    EXPECT_EQ(DeviceDefine::GetDeviceModel(), "Pixel");
    DeviceDefine::HideSplash(400);
    bool sawSplash = false;
    // The log holds every kind of entry, so the kind is tested before the method and its argument;
    // the 400 must arrive unchanged as the first argument.
    for (auto& line : engine::native::DeviceLog::Lines())
        sawSplash |= line["kind"] == "call" && line["method"] == "hideSplash" && line["args"][0] == 400;
    EXPECT_TRUE(sawSplash);
}

TEST_F(DeviceFixture, DeviceIdWaitersAreCalledOnceWhenItArrives) {
    device.MergeSettings({{"nelvar", {{"id", "abc-123"}, {"seconds", 0.1}}}});
    NelvarMgr* m = NelvarMgr::Create(false);
    std::vector<std::string> early, late;
    m->GetNelvarAsync([&](const std::string& id) { early.push_back(id); });
    // No frame has run yet, so the id is still empty and the early waiter has not been called.
    EXPECT_EQ(m->GetNelvar(), "");
    // Ten frames are about 0.167 seconds, enough to pass the 0.1 second delay of the id.
    Frames(10);
    EXPECT_EQ(early, (std::vector<std::string>{"abc-123"}));
    // The id is already known here, so this waiter is called at once, without another frame.
    m->GetNelvarAsync([&](const std::string& id) { late.push_back(id); });
    EXPECT_EQ(late, (std::vector<std::string>{"abc-123"}));
    // A second id updates the current one and calls nobody again.
    engine::native::NativeBridge::SendMessage("NelvarCallbackListener", "OnGenerate", "xyz-9");
    Frames(1);
    EXPECT_EQ(m->GetNelvar(), "xyz-9");
    EXPECT_EQ(early.size(), 1u);
}

TEST_F(DeviceFixture, AttributionSdkGetsTheInstallTimeInLocalMilliseconds) {
    // One second past the start of 1970 must come out as 1000 milliseconds. The parts are counted
    // as they stand, so the time zone of the machine running the test must not shift the result.
    DravikMgr::Create(false, engine::DateTime::FromParts(1970, 1, 1, 0, 0, 1));
    // The value -1 stands for no call found, so a missing setInstallTime fails the check instead
    // of passing by chance.
    long long installTime = -1;
    for (auto& line : engine::native::DeviceLog::Lines())
        if (line["kind"] == "call" && line["method"] == "setInstallTime")
            installTime = line["args"][0].get<long long>();
    EXPECT_EQ(installTime, 1000);
}

namespace {
// An area under the root canvas with its top edge 10 units below the canvas top.
NotchScreenAdapter* AdaptedArea(engine::Player& player, engine::RectTransform** rect, bool customStart) {
    // The scaler's reference height of 1920 is what turns screen pixels into UI units, so the area
    // has to sit under this canvas. The rect is handed back through the pointer argument and the
    // adapter as the result.
    engine::Node* canvas = player.GetScene().CreateNode("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
    engine::Node* area = player.GetScene().CreateNode("Fit", canvas);
    *rect = area->AddComponent<engine::RectTransform>();
    (*rect)->SetOffsetMax({0, -10});
    auto* adapter = area->AddComponent<NotchScreenAdapter>();
    // The flag is set after the component is added but before any frame runs, which is early
    // enough for the adapter to heed it in its first frame.
    adapter->customStart = customStart;
    return adapter;
}
}  // namespace

TEST_F(DeviceFixture, TheNotchAdapterLowersTheAreaByTheNotchInUiUnits) {
    device.MergeSettings({{"notchHeight", 80}});
    DeviceDefine::Init();
    // The screen height takes part in the conversion, so it is set before the adapter is asked for
    // its size.
    player.SetScreenSize(1080, 2400);
    engine::RectTransform* rect = nullptr;
    NotchScreenAdapter* adapter = AdaptedArea(player, &rect, false);
    EXPECT_FLOAT_EQ(adapter->NotchSize(), 64);  // 80 px of 2400, on a 1920-unit reference height
    Frames(1);
    // The area started at -10 and is lowered by 64, which gives -74.
    EXPECT_EQ(rect->offsetMax(), engine::Vec2(0, -74));
    // The offset is worked out from the starting -10 each time; taking 64 from the current value
    // would give -138 here.
    adapter->UpdateLayout();  // again: the same place, not lower
    EXPECT_EQ(rect->offsetMax(), engine::Vec2(0, -74));
}

TEST_F(DeviceFixture, ACustomStartAreaWaitsForItsPageAndNoNotchMovesNothing) {
    device.MergeSettings({{"notchHeight", 80}});
    DeviceDefine::Init();
    player.SetScreenSize(1080, 2400);
    engine::RectTransform* rect = nullptr;
    NotchScreenAdapter* adapter = AdaptedArea(player, &rect, true);
    Frames(1);
    EXPECT_EQ(rect->offsetMax(), engine::Vec2(0, -10));
    // The move happens inside this call, so the new offset can be checked without running a frame.
    adapter->CustomStart();
    EXPECT_EQ(rect->offsetMax(), engine::Vec2(0, -74));

    device.MergeSettings({{"notchHeight", 0}});
    // Init is run again so that the new height of 0 takes effect for the second area.
    DeviceDefine::Init();
    engine::RectTransform* plain = nullptr;
    NotchScreenAdapter* none = AdaptedArea(player, &plain, false);
    Frames(1);
    // Even an explicit start leaves the area at -10 when there is no notch to avoid.
    none->CustomStart();
    EXPECT_FALSE(none->IsNeedAdapter());
    EXPECT_EQ(plain->offsetMax(), engine::Vec2(0, -10));
}

TEST_F(DeviceFixture, OnlyHttpsAddressesReachTheDeviceAndTheOpenerGetsThemOnlyWhenAllowed) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, but it must be https, start the string and be
    // followed by a host. A space or a line break anywhere in the address is enough to refuse it.
    const Case cases[] = {
        {"https://example.org/pp.html", true},
        {"HTTPS://example.org/", true},
        {"http://example.org/", false},
        {"/pp.html", false},  // an empty base address
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org/", false},
        {"", false},
    };
    std::vector<std::string> opened;
    auto& services = engine::GetHostServices();
    services.openUrl = [&](const std::string& url) { opened.push_back(url); };
    // The whole table runs under both settings, because permission changes only whether the host's
    // opener is called, not whether the address is accepted.
    for (const bool allowed : {false, true}) {
        device.MergeSettings({{"browser", {{"open", allowed}}}});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.url) + (allowed ? " (allowed)" : ""));
            opened.clear();
            // The log keeps growing through the test, so its length is taken first and any growth
            // shows that the call reached the device.
            const size_t calls = engine::native::DeviceLog::Lines().size();
            // True means that the address was accepted and passed on. It is also true when opening
            // is switched off and no browser is started.
            EXPECT_EQ(DeviceDefine::OpenURL(c.url), c.opens);
            // A refused address never reaches the device.
            EXPECT_EQ(engine::native::DeviceLog::Lines().size() > calls, c.opens);
            EXPECT_EQ(opened.size(), c.opens && allowed ? 1u : 0u);
            // The device refuses it too, whoever calls.
            EXPECT_EQ(engine::native::IsHttpsAddress(c.url), c.opens);
        }
    }
    // The opener refers to a local vector and lives in the global host services, so it is removed
    // before the vector goes away.
    services.openUrl = nullptr;
}

TEST_F(DeviceFixture, ThereIsNoInAppRatingFlowOnTheDesktopSoTheStorePageOpens) {
    DeviceDefine::Init();
    DeviceDefine::ShowRateUsPage();
    bool sawStore = false;
    for (auto& line : engine::native::DeviceLog::Lines())
        sawStore |=
            line["kind"] == "call" && line["method"] == "openURL" && line["args"][0] == PlatformDefine::AppStoreUrl();
    EXPECT_TRUE(sawStore);
    // Where the flow shows, nothing else opens.
    device.MergeSettings({{"rate", {{"inAppFlow", true}}}});
    // The first call has already logged an openURL, so only entries from this index on belong to
    // the second call.
    const size_t before = engine::native::DeviceLog::Lines().size();
    DeviceDefine::ShowRateUsPage();
    const auto lines = engine::native::DeviceLog::Lines();
    for (size_t i = before; i < lines.size(); ++i) EXPECT_NE(lines[i]["method"], "openURL");
}
