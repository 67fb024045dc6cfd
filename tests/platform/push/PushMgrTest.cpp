/*
 * Drives the daily push schedule, the permission prompt and the route of a tapped notification
 * against a simulated device. Calls toward the Java side are recorded in DeviceLog, and CallArgs
 * reads them back by method name. Answers travel the other way as NativeBridge messages, so a test
 * runs player frames before it checks what arrived. PushMgr takes its inputs from global state
 * (the store, the clock, the locale table), which the fixture has to set before a manager is
 * created and clear afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/D.h"
#include "core/LocaleMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/push/AndroidPushBridge.h"
#include "platform/push/PushManager.h"
#include "platform/push/PushMgr.h"
#include "platform/push/PushMsgReceiver.h"
#include "tests/support/EffectStage.h"
#include "tests/support/FakeServices.h"

using namespace game;
using engine::DateTime;
using engine::native::NativeBridge;

namespace {

constexpr const char* kPush = AndroidPushBridge::JavaClassName;

// The bridge is given the player and the device, and ScopedClocks the address of clock. TearDown
// detaches the bridge and resets clocks while those members still exist, so keep new members that
// borrow them out of the destructor's hands as well.
struct PushFixture : ::testing::Test {
    engine::Player player;
    engine::native::DesktopDevice device;
    // 14:30 lies between the two daily slots, 14:00 and 21:00. The expected alarm times depend on
    // that: one slot of today is already over and the other is still ahead.
    engine::ManualDeviceClock clock{DateTime::FromParts(2026, 3, 4, 14, 30)};
    std::unique_ptr<engine::ScopedClocks> clocks;

    void SetUp() override {
        D::IsDebug = true;
        clocks = std::make_unique<engine::ScopedClocks>(&clock, nullptr);
        engine::Clock::SetUtcOffset(engine::TimeSpan::FromSeconds(-5 * 3600));  // UTC-5
        LocaleMgr::Reset();
        // The loader ignores the language it is asked for. Each text carries its kind and number,
        // R or r for daily reward and C or c for common, so an assertion such as "C5" shows
        // exactly which entry was picked.
        LocaleMgr::SetTableLoader([](const std::string&) -> std::optional<std::string> {
            std::string table = "{";
            for (int i = 1; i <= 5; ++i)
                table += fmt::format(R"("Push_Daily_Reward_Title_{0}":"R{0}","Push_Daily_Reward_Content_{0}":"r{0}",)"
                                     R"("Push_Common_Title_{0}":"C{0}","Push_Common_Content_{0}":"c{0}",)",
                                     i);
            // Every entry written by the loop ends in a comma, so the table needs these last
            // members to close as valid JSON. The toast texts "on" and "off" and the title "T" are
            // what the permission tests look for.
            table += R"("Toast_NotificationOpen":"on","Toast_NotificationOpenFailed":"off","NativePush_Title":"T"})";
            return table;
        });
        AnalyzeMgr::ResetForTests();
        NelvarManager::ResetForTests();
        PushManager::ResetForTests();
        engine::native::RegisterDesktopSdks(device);
        engine::native::DeviceLog::Open("");
        NativeBridge::Attach(player, &device);
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
    }
    // The managers go before the store and the bridge they work with. The statics reset here are
    // shared by the whole test program, so anything left set would leak into the next test.
    void TearDown() override {
        PushMgr::Release();
        NelvarMgr::Release();
        PushManager::ResetForTests();
        NelvarManager::ResetForTests();
        StoreRoot::SetInst(nullptr);
        NativeBridge::Detach();
        engine::native::DeviceLog::Close();
        AnalyzeMgr::ResetForTests();
        LocaleMgr::Reset();
        clocks.reset();
        engine::Clock::SetUtcOffset({});
        D::IsDebug = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame(1 / 60.0f);
    }
    // Results keep the order of the log: [0][0] is the first argument of the first call, and
    // back() is the latest call. The vector is a snapshot, so call this again after any step that
    // may add calls.
    static std::vector<engine::Json> CallArgs(const std::string& method) {
        std::vector<engine::Json> out;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["class"] == kPush && line["method"] == method)
                out.push_back(line["args"]);
        return out;
    }
    static std::vector<std::string> Ids(const std::vector<NotificationData>& list) {
        std::vector<std::string> ids;
        for (auto& n : list) ids.push_back(n.id);
        return ids;
    }
    // Epoch milliseconds of a local time at UTC-5.
    static int64_t LocalMs(DateTime local) {
        // Adding five hours turns local time into UTC: 21:00 on 4 March becomes 02:00 on 5 March.
        // The five hours mirror the offset set in SetUp, and the two must change together.
        return static_cast<int64_t>((local + engine::TimeSpan::FromSeconds(5 * 3600)).ToUnixSeconds() * 1000);
    }
};

}  // namespace

TEST_F(PushFixture, AWeekOfTwoDailySlotsRotatesItsTexts) {
    StoreRoot::Inst->Common->PlayDays = 9;  // d = 2; 14:30, so the puppy's next reward is tomorrow 00:00
    PushMgr* mgr = PushMgr::Create(false, true);
    auto list = mgr->GetNotifyData(false);
    // An id is the hour, one digit for the day and two for the text: "14102" is 14:00, day 1, text
    // 2. Texts 1 to 5 are reward texts, and 6 to 10 are common texts 1 to 5. Read day by day
    // across both hours the numbers cycle: common 5 and 1 on day 0, then reward 2, 3, 4, 5, 1 and
    // so on.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"14010", "14102", "14204", "14301", "14403", "14505", "14602",
                                                   "21006", "21103", "21205", "21302", "21404", "21501", "21603"}));
    // Today's 14:00 has passed and goes a week ahead; today's 21:00 stays.
    EXPECT_EQ(list[0].alarmTime, LocalMs(DateTime::FromParts(2026, 3, 11, 14)));
    EXPECT_EQ(list[1].alarmTime, LocalMs(DateTime::FromParts(2026, 3, 5, 14)));
    EXPECT_EQ(list[7].alarmTime, LocalMs(DateTime::FromParts(2026, 3, 4, 21)));
    EXPECT_TRUE(list[0].isRepeat);
    // 604800000 ms is 7 x 24 x 3600 x 1000, one week. Fourteen weekly entries therefore fill both
    // slots of every day without being scheduled again.
    EXPECT_EQ(list[0].repeatInterval, 604800000);
    // The content map is keyed by the notification's own id. Text 10 lies five past the reward
    // texts, which makes it common text 5.
    const NotificationContentData& common = list[0].contentMap.at("14010");
    EXPECT_EQ(common.title, "C5");
    EXPECT_EQ(common.content, "c5");
    EXPECT_EQ(common.largeIcon, "notification_large");
    EXPECT_EQ(list[10].contentMap.at("21302").title, "R2");
}

TEST_F(PushFixture, DayZeroFollowsTheRewardTimeUnlessForced) {
    struct Case {
        const char* name;
        int playDays;
        int hour;
        bool forced;
        const char* first14;
        const char* first21;
    };
    // At 9:30 the reward falls due before 14:00, so day 0 uses reward texts 1 and 2. At 14:30 it
    // is due only tomorrow, and the same positions give common texts 6 and 7. Forcing brings back
    // 1 and 2 at that same hour.
    const Case cases[] = {
        {"due before the slot", 0, 9, false, "14001", "21002"},    // next reward 12:00 today
        {"due after both slots", 0, 14, false, "14006", "21007"},  // next reward tomorrow
        {"forced", 0, 14, true, "14001", "21002"},
        {"negative play days count as 0", -3, 9, false, "14001", "21002"},
    };
    PushMgr* mgr = PushMgr::Create(false, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRoot::Inst->Common->PlayDays = c.playDays;
        clock.Set(DateTime::FromParts(2026, 3, 4, c.hour, 30));
        // One manager serves all the cases because the play days and the clock are read again on
        // each call. The list holds the seven 14:00 entries first, so index 7 is the first one at
        // 21:00.
        auto list = mgr->GetNotifyData(c.forced);
        ASSERT_EQ(list.size(), 14u);
        EXPECT_EQ(list[0].id, c.first14);
        EXPECT_EQ(list[7].id, c.first21);
        if (c.forced) {
            // Dropping three characters removes the hour and the day digit: "14505" leaves "05". A
            // number above 5 would be a common text.
            for (auto& n : list) EXPECT_LE(std::stoi(n.id.substr(3)), 5) << n.id;  // reward texts only
        }
    }
}

TEST_F(PushFixture, ScheduleReplacesTheWholeListAndSkipsWhileInactive) {
    PushMgr* mgr = PushMgr::Create(false, true);  // schedules once at creation
    ASSERT_EQ(CallArgs("removeAllLocalPush").size(), 1u);
    auto added = CallArgs("addMultiLocalPush");
    ASSERT_EQ(added.size(), 1u);
    // The whole list crosses the bridge as one JSON string in the first argument, so it has to be
    // parsed before its entries can be counted.
    auto json = engine::JsonUtil::ParseBounded(added[0][0].get<std::string>());
    ASSERT_TRUE(json && json->is_array());
    ASSERT_EQ(json->size(), 14u);
    const std::string first = added[0][0].get<std::string>();
    // The order is checked on the raw string, because a parsed object need not keep the order in
    // which its members were written.
    EXPECT_LT(first.find("\"id\""), first.find("\"alarmTime\""));  // members in their stored order
    EXPECT_LT(first.find("\"isRepeat\""), first.find("\"contentMap\""));
    EXPECT_LT(first.find("\"title\""), first.find("\"largeIcon\""));
    EXPECT_EQ((*json)[0]["contentMap"][(*json)[0]["id"].get<std::string>()]["contentImage"], "");
    EXPECT_EQ(CallArgs("enablePush")[0][0], true);

    mgr->ScheduleAllNotify(true);
    EXPECT_TRUE(mgr->HasForceReward);
    mgr->SetPushActive(false);
    EXPECT_EQ(CallArgs("enablePush").back()[0], false);
    // An inactive manager leaves both the device and the flag alone: passing false does not clear
    // HasForceReward, and the counts stay at 2, one from creation and one from the forced call.
    mgr->ScheduleAllNotify(false);
    EXPECT_TRUE(mgr->HasForceReward);  // kept while inactive
    EXPECT_EQ(CallArgs("removeAllLocalPush").size(), 2u);
    EXPECT_EQ(CallArgs("addMultiLocalPush").size(), 2u);
}

TEST_F(PushFixture, TheDeviceIdReachesThePushSdkOnceKnownButNeverEmpty) {
    device.MergeSettings({{"nelvar", {{"id", "dev-42"}, {"seconds", 0.05}}}});
    NelvarMgr::Create(false);
    PushMgr::Create(false, true);
    EXPECT_TRUE(CallArgs("initNelvar").empty());
    // The id arrives after 0.05 s, and ten frames of 1/60 s cover about 0.17 s. PushMgr is created
    // before that, so the id has to be passed on when it comes in and not only at creation.
    Frames(10);
    ASSERT_EQ(CallArgs("initNelvar").size(), 1u);
    EXPECT_EQ(CallArgs("initNelvar")[0][0], "dev-42");
    engine::LogCapture log;
    PushManager::SetNelvar("");
    EXPECT_TRUE(log.Contains("Empty nelvar set to push sdk!"));
    EXPECT_EQ(CallArgs("initNelvar").size(), 1u);
}

TEST_F(PushFixture, FirstStartPromptOnlyOnTheFirstStartAboveApiLevel32) {
    struct Case {
        int appStarts, api;
        bool asks;
    };
    // The second and third cases each break one condition: API level 32 on a first start, then a
    // second start on a high enough level.
    const Case cases[] = {{1, 33, true}, {1, 32, false}, {2, 34, false}};
    for (const auto& c : cases) {
        // A fresh log for each case, otherwise the request made in the first case would still be
        // counted in the next two.
        engine::native::DeviceLog::Open("");
        device.MergeSettings({{"androidApiLevel", c.api}});
        StoreRoot::Inst->Common->TotalAppStart = c.appStarts;
        PushMgr::Create(false, true)->TryShowPushPermission();
        auto asks = CallArgs("requestPushPermission");
        ASSERT_EQ(asks.size(), c.asks ? 1u : 0u) << c.appStarts << " " << c.api;
        if (c.asks) {
            EXPECT_EQ(asks[0], engine::Json::array({1, "cold_start"}));
        }
    }
}

TEST_F(PushFixture, FirstStartAnswerSwitchesNotificationsAndShowsItsToast) {
    std::vector<bool> switches;
    GameContext context;
    test::FakePush push;
    push.onSwitch = [&](bool on) { switches.push_back(on); };
    context.Push.Set(&push);
    PushMgr* mgr = PushMgr::Create(false, true, context);
    // Without an effect manager the answer is dropped whole: even the notification switch, which
    // needs no toast, stays untouched.
    mgr->PermissionCallback(PermissionResultStatus::Allow);  // no effect manager yet: nothing
    EXPECT_TRUE(switches.empty());
    game::test::EffectStage effects(player);
    StoreRoot::Inst->Common->TotalAppStart = 1;
    device.MergeSettings({{"push", {{"permissionAnswer", 2}}}});
    mgr->TryShowPushPermission();
    Frames(40);
    EXPECT_EQ(effects.ToastText(), "off");  // refused
    mgr->PermissionCallback(PermissionResultStatus::Allow);
    EXPECT_EQ(effects.ToastText(), "on");
    // Had means there was nothing to decide, so it neither flips the switch nor makes a toast. The
    // totals stay at two switches and two toasts.
    mgr->PermissionCallback(PermissionResultStatus::Had);
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
    EXPECT_EQ(effects.ToastText(), "on");
    EXPECT_EQ(effects.ToastsMade(), 2);
}

TEST_F(PushFixture, APermissionAnswerReachesTheCallerOnce) {
    PushMgr* mgr = PushMgr::Create(false, true);
    std::vector<PermissionResultStatus> heard;
    mgr->CheckPermission("setting", [&](PermissionResultStatus s) { heard.push_back(s); });
    auto asks = CallArgs("requestPushPermission");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0][0], "T");
    EXPECT_EQ(asks[0][4], "setting");
    // The simulated device would answer the request by itself. Attaching again without one leaves
    // the messages sent below as the only answers.
    NativeBridge::Detach();
    NativeBridge::Attach(player, nullptr);  // only our own answers
    NativeBridge::SendMessage("PushEngineObject", "ReceivePermissionResult", "1");
    // The callback is used up by the first answer, so this repeated one finds nobody to tell and
    // heard keeps a single entry.
    NativeBridge::SendMessage("PushEngineObject", "ReceivePermissionResult", "1");
    Frames(2);
    EXPECT_EQ(heard, std::vector<PermissionResultStatus>{PermissionResultStatus::Allow});
    // Any other number is a refusal; an error reaches the log, not the caller.
    mgr->CheckPermission(RequestPermissionType::Setting, "setting",
                         [&](PermissionResultStatus s) { heard.push_back(s); });
    NativeBridge::SendMessage("PushEngineObject", "ReceivePermissionResult", "7");
    Frames(2);
    EXPECT_EQ(heard.back(), PermissionResultStatus::Refuse);
    engine::LogCapture log;
    mgr->CheckPermission(RequestPermissionType::System, "setting",
                         [&](PermissionResultStatus s) { heard.push_back(s); });
    NativeBridge::SendMessage("PushEngineObject", "ReceivePermissionError", "no activity");
    Frames(2);
    EXPECT_TRUE(log.Contains("[PushMgr] Request permission error: no activity"));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PushFixture, AGrantedPermissionAsksNothing) {
    device.MergeSettings({{"push", {{"permissionEnabled", true}}}});
    PushMgr* mgr = PushMgr::Create(false, true);
    EXPECT_TRUE(mgr->IsPermissionEnabled());
    // The callback is empty on purpose of scope: the test pins only that no request reaches the
    // device, not whether the caller hears back.
    mgr->CheckPermission("setting", [](PermissionResultStatus) {});
    EXPECT_TRUE(CallArgs("requestPushPermission").empty());
}

TEST_F(PushFixture, ATappedNotificationsDataReachesTheClickHandler) {
    PushMgr::Create(true, true);
    PushMsgReceiver* receiver = PushManager::Receiver();
    ASSERT_NE(receiver, nullptr);
    std::vector<std::map<std::string, std::string>> taps;
    receiver->_onPushClick = [&](const std::map<std::string, std::string>& data) { taps.push_back(data); };
    // Only an object whose values are strings yields data. An array, an object holding a number
    // and plain text each still count as a tap but deliver an empty map, so a handler must not
    // assume that a key such as "id" is present.
    for (auto* payload : {R"({"from":"daily","id":"14001"})", "[1,2]", R"({"n":1})", "not json"})
        NativeBridge::SendMessage("PushEngineObject", "ReceiveMsg", payload);
    Frames(2);
    ASSERT_EQ(taps.size(), 4u);
    EXPECT_EQ(taps[0].at("id"), "14001");
    for (size_t i = 1; i < taps.size(); ++i) EXPECT_TRUE(taps[i].empty()) << i;
}
