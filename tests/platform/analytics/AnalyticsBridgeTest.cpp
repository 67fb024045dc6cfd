// The analytics start-up against the desktop device: the order of the SDK starts, the crash reports'
// thread and error hook, the device-id hand-over, attribution that arrives late, and the helper's queue.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/D.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DesktopReports.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "platform/analytics/AFConversionDataListener.h"
#include "platform/analytics/AnalyticsEngineHelper.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/analytics/CrashReports.h"
#include "platform/ids/NelvarMgr.h"

using namespace game;
using namespace game::Platform::Analyze;
using engine::Json;
using engine::native::DeviceLog;
using engine::native::NativeBridge;

namespace {

struct BridgeFixture : ::testing::Test {
    engine::Player player;
    engine::native::DesktopDevice device;

    void SetUp() override {
        D::IsDebug = true;
        AnalyzeMgr::ResetForTests();
        player.MakeCurrent();
        engine::native::RegisterDesktopSdks(device);
        DeviceLog::Open("");
        NativeBridge::Attach(player, &device);
    }
    // The analytics and id statics are reset while the bridge is still attached. Detach has to
    // come before the fixture's player and device are destroyed, since the bridge was given both.
    void TearDown() override {
        AnalyzeMgr::ResetForTests();
        NelvarMgr::Release();
        NelvarManager::ResetForTests();
        NelvarCallbackListener::ResetForTests();
        NativeBridge::Detach();
        DeviceLog::Close();
        D::IsDebug = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame(1 / 60.0f);
    }
    // "class.method" of every call, and "answer:object.method" of every answer, in log order.
    static std::vector<std::string> Trace() {
        std::vector<std::string> out;
        for (auto& line : DeviceLog::Lines()) {
            if (line["kind"] == "call") {
                std::string cls = line["class"];
                // Keeps what follows the last dot of the class name. Without a dot rfind gives
                // npos, which wraps to 0 when one is added, so the whole name is kept.
                out.push_back(cls.substr(cls.rfind('.') + 1) + "." + line["method"].get<std::string>());
            } else if (line["kind"] == "answer") {
                out.push_back("answer:" + line["object"].get<std::string>() + "." + line["method"].get<std::string>());
            }
        }
        return out;
    }
    // Matches by method name alone, whatever the class, so a test using it needs a method name
    // that is telling by itself.
    static std::vector<Json> Args(const std::string& method) {
        std::vector<Json> out;
        for (auto& line : DeviceLog::Lines())
            if (line["kind"] == "call" && line["method"] == method) out.push_back(line["args"]);
        return out;
    }
    // Finds the first occurrence. A missing entry gives -1, which a test can compare against to
    // show that a call was not made.
    static long Index(const std::vector<std::string>& trace, const std::string& entry) {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i] == entry) return static_cast<long>(i);
        return -1;
    }
};

}  // namespace

// Follows a whole start-up through the log. The id is made to arrive after 0.1 s, about six
// frames, so start-up has finished by then and the later hand-over can be seen; twelve frames
// leave room for it.
TEST_F(BridgeFixture, InitStartsTheSdksInOrderAndHandsOverTheDeviceIdWhenItArrives) {
    device.MergeSettings({{"analytics", {{"uuid", "player-7"}}}, {"nelvar", {{"id", "dev-9"}, {"seconds", 0.1}}}});
    NelvarMgr::Create(false);
    AnalyzeMgr::Create();
    // The crash reports' check runs on its own thread. Waiting for it here makes the log complete
    // and its order repeatable before the frames run.
    CrashReports::WaitForChecks();
    Frames(12);

    const auto trace = Trace();
    const long social = Index(trace, "AppEvents.isInitialized");
    const long socialInit = Index(trace, "AppEvents.init");
    const long crash = Index(trace, "CrashReports.checkAndFixDependencies");
    const long idArrives = Index(trace, "answer:NelvarCallbackListener.OnGenerate");
    const long handOver = Index(trace, "GameAnalytics.setNelvar");
    // Rules out -1 first, so that the comparisons below are made against a real position.
    ASSERT_GE(social, 0);
    EXPECT_LT(Index(trace, "GameAnalytics.getAfConversionData"), social);  // the package first
    EXPECT_LT(social, socialInit);
    EXPECT_LT(socialInit, crash);
    EXPECT_LT(crash, idArrives);  // the id was not known yet: it goes over as soon as it is
    // Nothing may come between the arrival of the id and its hand-over, so the two must be
    // neighbours in the trace.
    EXPECT_EQ(handOver, idArrives + 1);
    EXPECT_EQ(Args("setNelvar"), (std::vector<Json>{Json::array({"dev-9"})}));
    // The social SDK reports its start a frame later; then the app's activation with tracking on.
    EXPECT_LT(Index(trace, "answer:SocialSdkCallback.OnInitComplete"), Index(trace, "AppEvents.activateApp"));
    EXPECT_EQ(Args("setAdvertiserTrackingEnabled"), (std::vector<Json>{Json::array({true})}));
    // The crash reports learn the analytics user id from the check's own thread.
    EXPECT_TRUE(AnalyzeMgr::Inst->IsFirebaseInited());
    EXPECT_EQ(AnalyzeMgr::Inst->FirebaseName(), "[DEFAULT]");
    EXPECT_EQ(Args("setUserId"), (std::vector<Json>{Json::array({"player-7"})}));
}

// When the SDK says it is already running, init is skipped and activation follows within Create
// itself: no frame is run here.
TEST_F(BridgeFixture, AnAlreadyStartedSocialSdkIsActivatedAtOnce) {
    device.MergeSettings({{"social", {{"initialized", true}}}});
    AnalyzeMgr::Create();
    auto trace = Trace();
    EXPECT_EQ(Index(trace, "AppEvents.init"), -1);
    EXPECT_GT(Index(trace, "AppEvents.activateApp"), Index(trace, "AppEvents.isInitialized"));
}

TEST_F(BridgeFixture, ASocialSdkThatFailsToStartIsLoggedAndNotActivated) {
    device.MergeSettings({{"social", {{"initSucceeds", false}}}});
    engine::LogCapture log;
    AnalyzeMgr::Create();
    // Gives the failed start time to be reported, since the answer comes through the player's
    // frames.
    Frames(6);
    EXPECT_EQ(log.Count("[AnalyzeMgr] Failed to Initialize the Facebook SDK"), 1u);
    EXPECT_TRUE(Args("activateApp").empty());
}

// The error hook works only after the dependency check has returned 0. With status 3 neither the
// user id nor error lines go over. After a passed check an error from the main thread is sent,
// while a warning and an error from another thread are not.
TEST_F(BridgeFixture, ErrorLinesReachTheCrashReportsOnlyOnceTheirCheckPassed) {
    device.MergeSettings({{"crash", {{"dependencyStatus", 3}}}});
    AnalyzeMgr::Create();
    CrashReports::WaitForChecks();
    engine::Log::Error("[Test] lost in the void");
    EXPECT_FALSE(AnalyzeMgr::Inst->IsFirebaseInited());
    EXPECT_TRUE(Args("logException").empty());
    EXPECT_TRUE(Args("setUserId").empty());
    // Clears the first start so that the second Create runs the check anew with the changed
    // setting. The device log stays open across both, so the final comparison covers the two
    // halves together.
    AnalyzeMgr::ResetForTests();

    device.MergeSettings({{"crash", {{"dependencyStatus", 0}}}});
    AnalyzeMgr::Create();
    CrashReports::WaitForChecks();
    engine::Log::Error("[Test] boom");
    engine::Log::Warning("[Test] only a warning");
    std::thread worker([] { engine::Log::Error("[Test] from another thread"); });
    // Joined before the log is read, so a forwarded line from the worker would already be there.
    worker.join();
    // The message and the stack are packed into a single argument; the stack part is empty here.
    EXPECT_EQ(Args("logException"), (std::vector<Json>{Json::array({"Msg:[Test] boom,Stack:"})}));
}

// The user id is fetched from the analytics package at the moment of the call, so no earlier
// Create is needed.
TEST_F(BridgeFixture, TheCrashReportsCanBeToldTheUserIdAgain) {
    device.MergeSettings({{"analytics", {{"uuid", "player-3"}}}});
    AnalyzeMgr::SetCrashlyticsUserId();  // works before Create: the package starts itself
    EXPECT_EQ(Args("setUserId"), (std::vector<Json>{Json::array({"player-3"})}));
    EXPECT_FALSE(AnalyzeMgr::GetDebug());
}

// The device already holds the data when it is asked, so the callback runs inside GetAfDataAsync,
// before it returns and without a frame.
TEST_F(BridgeFixture, CachedAttributionIsReplayedAtOnce) {
    device.MergeSettings({{"analytics", {{"conversionData", {{"af_status", "Organic"}, {"af_c_id", "c-1"}}}}}});
    int heard = 0;
    AnalyzeMgr::GetAfDataAsync([&](const AnalyzeMgr::AfData& data) {
        ++heard;
        EXPECT_EQ(data.AfStatus, "Organic");
        EXPECT_EQ(data.CampaignId, "c-1");  // no "campaign_id": the other key
    });
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(AnalyzeMgr::GetAfData().AfStatus, "Organic");
}

// Two record waiters and one dictionary waiter register before any data exists. Each is served
// once when the data comes and is then forgotten.
TEST_F(BridgeFixture, LateAttributionFromTheDeviceReachesEveryWaiterOnce) {
    device.MergeSettings({{"analytics",
                           {{"conversionData", nullptr},
                            {"lateConversionSeconds", 0.5},
                            {"lateConversionData",
                             {{"af_status", "Non-organic"},
                              {"media_source", "ads_net"},
                              {"campaign_id", nullptr},
                              {"af_c_id", "ignored"}}}}}});
    AnalyzeMgr::Create();
    std::vector<std::string> records, dictionaries;
    auto record = [&](const AnalyzeMgr::AfData& d) {
        records.push_back(d.AfStatus + "/" + d.MediaSource + "/" + d.CampaignId);
    };
    AnalyzeMgr::GetAfDataAsync(record);
    AnalyzeMgr::GetAfDataAsync(record);
    AnalyzeMgr::GetAfDicAsync([&](const Json& dic) { dictionaries.push_back(dic.value("media_source", "")); });
    // Together with the 20 frames further down this makes two thirds of a second, so the answer
    // due at 0.5 s falls in the second batch.
    Frames(20);  // a third of a second: nothing yet
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(AnalyzeMgr::GetAfData().AfStatus, "");
    Frames(20);
    // The campaign is empty because "campaign_id" is present, though null. The other key, af_c_id,
    // is used when "campaign_id" is absent, as in the cached case above.
    EXPECT_EQ(records, (std::vector<std::string>{"Non-organic/ads_net/", "Non-organic/ads_net/"}));
    EXPECT_EQ(dictionaries, (std::vector<std::string>{"ads_net"}));

    // A second answer only refreshes what is kept; a waiter that comes now is answered at once.
    NativeBridge::SendMessage(AnalyticsEngineHelper::ObjectName, "OnAppsflyerConversionDataSucceed",
                              R"({"af_status":"Organic"})");
    Frames(2);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(AnalyzeMgr::GetAfData().AfStatus, "Organic");
    AnalyzeMgr::GetAfDataAsync(record);
    // The media source is empty too: new data replaces the old as a whole, and "ads_net" is not
    // carried over.
    EXPECT_EQ(records.back(), "Organic//");
}

// Waiters stay registered until a usable JSON object comes, so neither a reported failure nor a
// broken answer uses up their one call.
TEST_F(BridgeFixture, AFailureOrBrokenAnswerDoesNotEndTheWait) {
    device.MergeSettings(
        {{"analytics", {{"conversionData", nullptr}, {"conversionFail", "timeout"}, {"lateConversionSeconds", 0.1}}}});
    AnalyzeMgr::Create();
    int heard = 0;
    AnalyzeMgr::GetAfDataAsync([&](const AnalyzeMgr::AfData&) { ++heard; });
    engine::LogCapture log;
    Frames(10);
    NativeBridge::SendMessage(AnalyticsEngineHelper::ObjectName, "OnAppsflyerConversionDataSucceed", "not json");
    NativeBridge::SendMessage(AnalyticsEngineHelper::ObjectName, "OnAppsflyerConversionDataSucceed", "[1,2]");
    NativeBridge::SendMessage(AnalyticsEngineHelper::ObjectName, "OnAppsflyerConversionDataSucceed", "");
    Frames(2);
    EXPECT_EQ(heard, 0);
    // "not json" and "[1,2]" are logged, the second because it parses but is no object. The empty
    // answer is ignored without a line, hence 2 and not 3.
    EXPECT_EQ(log.Count("[PelloxAnalytics] Conversion data is not a JSON object"), 2u);
    NativeBridge::SendMessage(AnalyticsEngineHelper::ObjectName, "OnAppsflyerConversionDataSucceed",
                              R"({"af_status":"x"})");
    Frames(2);
    EXPECT_EQ(heard, 1);
}

// The last data and the last failure are kept apart, and a listener that comes later is given both
// at once, data first.
TEST(AFConversionDataListener, ANewListenerHearsTheLastDataAndFailureAndAThrowingOneIsLogged) {
    AnalyzeMgr::ResetForTests();
    AFConversionDataListener::SetupAfSuccessData(R"({"af_status":"Organic"})");
    AFConversionDataListener::SetupAfFailData("no network");
    std::vector<std::string> heard;
    AFConversionDataListener::SetListener([&](const Json& d) { heard.push_back(d["af_status"]); },
                                          [&](const std::string& f) { heard.push_back("fail " + f); });
    EXPECT_EQ(heard, (std::vector<std::string>{"Organic", "fail no network"}));

    engine::LogCapture log;
    // The exception must not escape SetListener. It is caught and logged, and the kept data
    // survives it. A null failure callback is accepted even though a failure is stored.
    AFConversionDataListener::SetListener([](const Json&) { throw std::runtime_error("listener broke"); }, nullptr);
    EXPECT_TRUE(log.Contains("listener broke"));
    ASSERT_TRUE(AFConversionDataListener::GetData());
    EXPECT_EQ((*AFConversionDataListener::GetData())["af_status"], "Organic");
    AnalyzeMgr::ResetForTests();
}

// Actions may be queued from any thread but run on the one that runs the frame, so `ran` needs no
// lock here.
TEST(AnalyticsEngineHelper, RunsQueuedActionsOncePerFrameInOrder) {
    AnalyzeMgr::ResetForTests();
    engine::Player player;
    player.MakeCurrent();
    ASSERT_NE(AnalyticsEngineHelper::Create(), nullptr);
    EXPECT_EQ(AnalyticsEngineHelper::Create(), AnalyticsEngineHelper::Get());  // one object a run

    std::vector<std::string> ran;
    std::thread worker([&] { AnalyticsEngineHelper::RunOnMainThread([&] { ran.push_back("worker"); }); });
    // Joining first fixes the worker's action at the head of the queue.
    worker.join();
    // A null action is accepted and leaves no trace in the order checked below.
    AnalyticsEngineHelper::RunOnMainThread(nullptr);
    AnalyticsEngineHelper::RunOnMainThread([&] {
        ran.push_back("outer");
        // Queued while the queue is being run: it runs in the same pass.
        AnalyticsEngineHelper::RunOnMainThread([&] { ran.push_back("inner"); });
    });
    EXPECT_TRUE(ran.empty());  // nothing until the frame
    player.RunFrame(1 / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"worker", "outer", "inner"}));

    // A failing action ends its pass; what follows it waits for the next frame.
    AnalyticsEngineHelper::RunOnMainThread([] { throw std::runtime_error("action failed"); });
    AnalyticsEngineHelper::RunOnMainThread([&] { ran.push_back("after the failure"); });
    engine::LogCapture log;
    player.RunFrame(1 / 60.0f);
    EXPECT_TRUE(log.Contains("action failed"));
    // The failing action is already off the queue and is not tried again; the one left is the
    // action behind it. `ran` therefore still holds the three entries from before.
    EXPECT_EQ(AnalyticsEngineHelper::QueuedCount(), 1u);
    EXPECT_EQ(ran.size(), 3u);
    player.RunFrame(1 / 60.0f);
    EXPECT_EQ(ran.back(), "after the failure");
    AnalyzeMgr::ResetForTests();
}
