/*
 * Checks when the support SDK is initialised, what it is told about the player, how unread
 * messages are announced and what the contact button does when the SDK cannot open. The SDK is
 * simulated: calls to it are recorded in DeviceLog, and its reports take effect when
 * AIHelpMgr::Update runs after a frame. The last tests take two helpers on their own, the queue
 * that moves work from other threads to the draining one, and the JSON record that describes the
 * user.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "core/Action.h"
#include "core/D.h"
#include "core/GameSettings.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "engine/net/Reachability.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/support/AIHelpMgr.h"
#include "platform/support/AiHelpCustom.h"
#include "platform/support/ScheduleTaskForCurThread.h"
#include "tests/support/EffectStage.h"

using namespace game;
using engine::DateTime;

namespace {

// Most of the state behind these tests is static, so SetUp and TearDown reset it on both sides.
// The manager is created only after the store, the bridge and the reachability are in place.
struct SupportFixture : ::testing::Test {
    engine::Player player;
    engine::native::DesktopDevice device;
    engine::ManualDeviceClock clock{DateTime::FromParts(2026, 3, 10, 9)};
    std::unique_ptr<engine::ScopedClocks> clocks;
    std::unique_ptr<game::test::EffectStage> effects;

    void SetUp() override {
        D::IsDebug = true;
        clocks = std::make_unique<engine::ScopedClocks>(&clock, nullptr);
        AIHelpMgr::ResetForTests();
        AnalyzeMgr::ResetForTests();
        NelvarManager::ResetForTests();
        Messager::Reset();
        GameSettings::Override("AIHelpAppKey", "ABCDEFGHI_app_0123456789abcdef0123456789abcdef");
        engine::native::RegisterDesktopSdks(device);
        engine::native::DeviceLog::Open("");
        engine::native::NativeBridge::Attach(player, &device);
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
        AIHelpMgr::Create();
        effects = std::make_unique<game::test::EffectStage>(player);
    }
    void TearDown() override {
        // The effect stage was built on the player and goes first, while the player and everything
        // else it may use are still alive.
        effects.reset();
        AIHelpMgr::ResetForTests();
        NelvarMgr::Release();
        NelvarManager::ResetForTests();
        StoreRoot::SetInst(nullptr);
        engine::native::NativeBridge::Detach();
        engine::native::DeviceLog::Close();
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        AnalyzeMgr::ResetForTests();
        GameSettings::Reset();
        Messager::Reset();
        clocks.reset();
        D::IsDebug = false;
    }
    // Frames with the per-frame drain the game manager runs.
    void Frames(int n) {
        // Both steps are needed: the frame moves simulated time on by 1/60 s, and Update then
        // handles what the SDK has reported. Thirty rounds stand for half a second.
        for (int i = 0; i < n; ++i) {
            player.RunFrame(1 / 60.0f);
            AIHelpMgr::Update();
        }
    }
    static std::vector<engine::Json> CallArgs(const std::string& method) {
        std::vector<engine::Json> out;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["class"] == AIHelpMgr::SdkClass && line["method"] == method)
                out.push_back(line["args"]);
        return out;
    }
};

}  // namespace

TEST_F(SupportFixture, GameStartInitialisesOnlyAfterARecentHelpCentreVisit) {
    struct Case {
        const char* name;
        DateTime clicked;
        bool inits;
    };
    // The clock stands at 10 March 09:00. A visit three days back counts as recent and one six
    // days back does not. A time in the future is refused too, so a clock that was set back does
    // not trigger the start.
    const Case cases[] = {{"never", DateTime::MinValue(), false},
                          {"3 days ago", DateTime::FromParts(2026, 3, 7, 9), true},
                          {"6 days ago", DateTime::FromParts(2026, 3, 4, 9), false},
                          {"later than now", DateTime::FromParts(2026, 3, 11), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // IsInit is static and would stay true after the second case. The reset and the fresh log
        // make each case start uninitialised with no calls counted.
        AIHelpMgr::ResetForTests();
        engine::native::DeviceLog::Open("");
        StoreRoot::Inst->Settings->ClickHelpCenterTime = c.clicked;
        AIHelpMgr::Create()->TryGameBeginInit();
        EXPECT_EQ(AIHelpMgr::IsInit(), c.inits);
        EXPECT_EQ(CallArgs("init").size(), c.inits ? 1u : 0u);
    }
}

TEST_F(SupportFixture, InitHandsOverTheCredentialsOnceWithoutLoggingTheKey) {
    AIHelpMgr::Inst->Init(false);
    // The second call is ignored although its argument differs, so only one init is recorded.
    AIHelpMgr::Inst->Init(true);
    auto init = CallArgs("init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0][0], "<secret>");
    // Looks through every recorded line and not just the init call, because the key could also
    // slip out through the arguments of another one.
    for (auto& line : engine::native::DeviceLog::Lines())
        EXPECT_EQ(line.dump().find("0123456789abcdef"), std::string::npos) << line.dump();
    EXPECT_EQ(CallArgs("enableLogging")[0][0], false);
    EXPECT_EQ(CallArgs("setOnAIHelpInitializedCallback")[0][0], "AIHelpCallback");
    EXPECT_EQ(CallArgs("setOnSessionCloseCallback").size(), 1u);
}

TEST_F(SupportFixture, TheInitialisedReportHandsOverTheIdentityAndStartsPolling) {
    device.MergeSettings({{"support", {{"initSuccess", false}, {"unreadCount", 2}}}});
    std::vector<bool> unread;
    Messager::Add(MessageCmd::OnUnreadMessage, Action<bool>([&](bool v) { unread.push_back(v); }));
    StoreRoot::Inst->Play->LevelIndex = 37;
    AIHelpMgr::Inst->Init(false);
    EXPECT_FALSE(AIHelpMgr::IsInitSuccess());
    Frames(30);
    EXPECT_TRUE(AIHelpMgr::IsInitSuccess());  // whatever the SDK's flag said
    auto info = CallArgs("updateUserInfo");
    // The second argument is itself a JSON string, so it is parsed before its members are read.
    // The level index 37 arrives as the text "37".
    ASSERT_EQ(info.size(), 1u);
    auto custom = engine::JsonUtil::ParseBounded(info[0][1].get<std::string>());
    ASSERT_TRUE(custom);
    EXPECT_EQ((*custom)["LevelName"], "37");
    EXPECT_EQ((*custom)["Nelvar"], "");
    // Position 1 comes right after the opening brace, so this pins InstallDate as the first
    // member, which the parsed object could not show.
    EXPECT_EQ(info[0][1].get<std::string>().find("\"InstallDate\""), 1u);  // first member
    EXPECT_EQ(CallArgs("startUnreadMessageCountPolling").size(), 1u);
    // Another 70 frames, a little over a second, give the polling time to deliver the count of 2.
    // Listeners receive only whether anything is unread: 2 becomes true, and 0 below becomes
    // false.
    Frames(70);
    EXPECT_EQ(unread, std::vector<bool>{true});
    EXPECT_TRUE(AIHelpMgr::Inst->HasUnreadMessage());
    AIHelpMgr::UnreadMessageCountCallback(0);
    // The callback by itself is not enough: its report is checked after one more frame and drain.
    Frames(1);
    EXPECT_EQ(unread, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AIHelpMgr::Inst->HasUnreadMessage());
}

TEST_F(SupportFixture, ADeviceIdArrivingAfterTheReportUpdatesTheUserOnce) {
    // The id needs 2 s. After 30 frames, 0.5 s, the user record has gone out without it. The next
    // 120 frames bring the total to 2.5 s, and the id then causes one more update.
    device.MergeSettings({{"nelvar", {{"id", "dev-7"}, {"seconds", 2.0}}}});
    NelvarMgr::Create(false);
    AIHelpMgr::Inst->Init(false);
    Frames(30);
    ASSERT_EQ(CallArgs("updateUserInfo").size(), 1u);
    Frames(120);
    auto info = CallArgs("updateUserInfo");
    ASSERT_EQ(info.size(), 2u);
    EXPECT_NE(info[1][1].get<std::string>().find("\"Nelvar\":\"dev-7\""), std::string::npos);
}

TEST_F(SupportFixture, ContactUsRecordsTheClickAndFallsBackToToasts) {
    // Before the SDK has answered.
    AIHelpMgr::Inst->TryShow();
    // The click is stored even though nothing could be shown. That stored time is what
    // TryGameBeginInit reads at a later start.
    EXPECT_EQ(StoreRoot::Inst->Settings->ClickHelpCenterTime, clock.Now());
    EXPECT_TRUE(CallArgs("show").empty());
    EXPECT_EQ(effects->ToastsMade(), 1);
    EXPECT_EQ(effects->ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_LoadFailed"));
    // Offline: the SDK is not called.
    AIHelpMgr::Inst->Init(false);
    Frames(30);
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    // The SDK is ready by now, so the lost network alone stops the call, and it has a toast text
    // of its own.
    AIHelpMgr::Inst->TryShow();
    EXPECT_TRUE(CallArgs("show").empty());
    EXPECT_EQ(effects->ToastsMade(), 2);
    EXPECT_EQ(effects->ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_NoNetWork"));
    // Online and answered: the entrance opens, with the dialog record sent.
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    AIHelpMgr::Inst->TryShow();
    ASSERT_EQ(CallArgs("show").size(), 1u);
    EXPECT_EQ(CallArgs("show")[0][0], "E001");
    // ToastsMade counts from the start of the test, so an unchanged 2 means that the successful
    // opening made no toast.
    EXPECT_EQ(effects->ToastsMade(), 2);
    // An entrance that does not open.
    device.MergeSettings({{"support", {{"opens", false}}}});
    AIHelpMgr::Inst->TryShow();
    EXPECT_EQ(effects->ToastsMade(), 3);
    EXPECT_EQ(effects->ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_LoadFailed"));
}

TEST(ScheduleTaskForCurThread, ReportsFromOtherThreadsRunOnTheDrainingThreadInOrder) {
    ScheduleTaskForCurThread::ResetForTests();
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        // The worker only queues. Each task captures i by value, because the loop variable has
        // moved on by the time the task runs.
        for (int i = 0; i < 100; ++i)
            ScheduleTaskForCurThread::DispatchTask([&, i] {
                ran.push_back(i);
                if (std::this_thread::get_id() != mainThread) offMain = true;
            });
    });
    // Drain while the worker is still queueing: nothing is lost, nothing runs twice.
    while (ran.size() < 100) {
        // Tasks run inside this call on the test's own thread, so ran has a single writer and
        // needs no lock. The loop ends only when all 100 have run, so a lost task would show up as
        // a hang.
        ScheduleTaskForCurThread::Update();
        std::this_thread::yield();
    }
    worker.join();
    // One more drain after the worker has finished. A task that was left in the queue or run twice
    // would push the size past 100.
    ScheduleTaskForCurThread::Update();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_FALSE(offMain);
}

TEST(ScheduleTaskForCurThread, AFailingActionLeavesTheRestForTheNextDrain) {
    D::IsDebug = true;
    ScheduleTaskForCurThread::ResetForTests();
    std::vector<int> ran;
    ScheduleTaskForCurThread::DispatchTask([&] { ran.push_back(1); });
    ScheduleTaskForCurThread::DispatchTask([] { throw std::runtime_error("boom"); });
    ScheduleTaskForCurThread::DispatchTask([&] {
        ran.push_back(3);
        ScheduleTaskForCurThread::DispatchTask([&] { ran.push_back(4); });  // queued while draining
    });
    engine::LogCapture log;
    // The first drain runs task 1, logs the exception from the second and stops there without
    // passing it on. The failed task is not tried again, and the third one waits for the next
    // drain.
    ScheduleTaskForCurThread::Update();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("boom"));
    // The second drain runs task 3, which queues task 4, and runs that one as well. A task that
    // always queues another could therefore keep a drain going.
    ScheduleTaskForCurThread::Update();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    D::IsDebug = false;
}

TEST(AiHelpCustom, InstallDateInTheInvariantGeneralForm) {
    // Month first, 24-hour clock and two digits throughout, so 7 March reads 03/07 whatever the
    // language of the device.
    EXPECT_EQ(AiHelpCustom::FormatInstallDate(DateTime::FromParts(2026, 3, 7, 9, 5, 2)), "03/07/2026 09:05:02");
    EXPECT_EQ(AiHelpCustom("d", "12", "n").ToJson(), R"({"InstallDate":"d","LevelName":"12","Nelvar":"n"})");
}
