/*
 * Exercises the bridge between game code and a simulated device: calls go out to classes
 * registered on the device, and answers are queued and handed to a component on a named scene node
 * while the player runs a frame. Further tests drive the same path with the stock desktop classes,
 * using settings of the wrong type or range and ad loads with and without a listener. The log
 * tests read back the JSON lines written to disk. Bridge and log keep static state, so tests that
 * attach a player detach it again, and tests that change the log's limits restore them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopAbTest.h"
#include "engine/native/DesktopAds.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DesktopDevice.h"
#include "engine/native/DesktopPush.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DesktopSupport.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/NativeBridge.h"

using namespace engine;
using namespace engine::native;

namespace {

// Stamps each accepted message with the frame it arrived in, so a test can check delivery time
// along with content: the text "now" arriving in frame 2 is kept as "OnInit:now@2".
class Listener : public Component, public NativeMessageReceiver {
    ENGINE_COMPONENT(Listener)
public:
    std::vector<std::string> got;
    bool OnNativeMessage(std::string_view method, const std::string& arg) override {
        // A false return reports the method as not handled, which is what the "has no method" log
        // check relies on.
        if (method != "OnInit") return false;
        got.push_back(std::string(method) + ":" + arg + "@" + std::to_string(Time::FrameCount()));
        return true;
    }
};

struct BridgeFixture : ::testing::Test {
    Player player;
    DesktopDevice device;
    void SetUp() override {
        DeviceLog::Open("");
        NativeBridge::Attach(player, &device);
        // A minimal native class whose init takes two arguments, the text to send back and the
        // delay in seconds. It returns true at once, while the text travels separately as an
        // OnInit message to the node named Receiver.
        device.RegisterClass("com.example.Echo", [](DesktopDevice& d, const std::string& method, const Args& args) {
            if (method == "init") {
                d.Reply("Receiver", "OnInit", AsString(args.at(0)), AsDouble(args.at(1)));
                return Value(true);
            }
            return Value();
        });
    }
    void TearDown() override {
        // The fixture's player and device are destroyed only after TearDown, so detaching here
        // means the bridge lets go of them while both still exist.
        NativeBridge::Detach();
        DeviceLog::Close();
    }
};

}  // namespace

// Delivery is timed on the player's clock. Both calls are made after frame 1, at 0.1 s. The answer
// with no delay arrives in frame 2, and the one delayed by 0.25 s is due at 0.35 s, which frame 4
// is the first to reach, at 0.4 s.
TEST_F(BridgeFixture, AnswersArriveAtTheNamedObjectInALaterFrame) {
    auto* listener = player.GetScene().CreateNode("Receiver")->AddComponent<Listener>();
    player.RunFrame(0.1f);  // frame 1
    Value r = NativeBridge::CallStatic("com.example.Echo", "init", {std::string("now"), 0.0});
    EXPECT_TRUE(AsBool(r));
    NativeBridge::CallStatic("com.example.Echo", "init", {std::string("later"), 0.25});
    EXPECT_TRUE(listener->got.empty());  // never within the calling frame
    for (int i = 0; i < 4; ++i) player.RunFrame(0.1f);
    EXPECT_EQ(listener->got, (std::vector<std::string>{"OnInit:now@2", "OnInit:later@4"}));

    auto lines = DeviceLog::Lines();
    // Two calls and two answers. Both calls were made before any answer was delivered, so the
    // answers start at index 2, and the undelayed "now" is the first of them.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "call");
    EXPECT_EQ(lines[0]["class"], "com.example.Echo");
    EXPECT_EQ(lines[0]["args"], Json::array({"now", 0.0}));
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[2]["kind"], "answer");
    EXPECT_EQ(lines[2]["object"], "Receiver");
    EXPECT_EQ(lines[2]["arg"], "now");
}

// The receiver is a real node here, so the two messages fail for different reasons: one finds no
// object, the other finds an object whose component turns the method down. Neither may stay in the
// queue to be tried again.
TEST_F(BridgeFixture, MessagesForMissingObjectsOrMethodsAreLoggedAndDropped) {
    LogCapture log;
    player.GetScene().CreateNode("Receiver")->AddComponent<Listener>();
    NativeBridge::SendMessage("Nobody", "OnInit", "x");
    NativeBridge::SendMessage("Receiver", "OnUnknown", "x");
    Value unknown = NativeBridge::CallStatic("com.example.Missing", "init");
    // An unknown class answers with the empty alternative of Value instead of throwing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown));
    player.RunFrame(0.1f);
    EXPECT_TRUE(log.Contains("No receiver object named Nobody"));
    EXPECT_TRUE(log.Contains("has no method OnUnknown"));
    EXPECT_TRUE(log.Contains("No native class com.example.Missing"));
    EXPECT_EQ(NativeBridge::PendingMessages(), 0u);
}

TEST_F(BridgeFixture, MessagesFromOtherThreadsAreDeliveredOnTheMainThread) {
    auto* listener = player.GetScene().CreateNode("Receiver")->AddComponent<Listener>();
    std::thread worker([] { NativeBridge::SendMessage("Receiver", "OnInit", "worker"); });
    // Joining first guarantees that the message is already queued when the frame runs, which makes
    // frame 1 the only correct stamp.
    worker.join();
    player.RunFrame(0.1f);
    ASSERT_EQ(listener->got.size(), 1u);
    EXPECT_EQ(listener->got[0], "OnInit:worker@1");
}

// Merging goes into nested objects instead of replacing them, and a dotted path walks down through
// them. The fallback is returned both for an absent key and for a path that tries to go below a
// plain number, as in deviceLevel.deeper.
TEST(DesktopDevice, SettingsMergeAndReadByPath) {
    DesktopDevice device;
    device.MergeSettings({{"deviceLevel", 2}, {"ads", {{"fill", true}, {"loadSeconds", 1.5}}}});
    device.MergeSettings({{"ads", {{"fill", false}}}, {"country", "US"}});
    EXPECT_EQ(device.Setting("deviceLevel"), 2);
    EXPECT_EQ(device.Setting("ads.fill"), false);
    EXPECT_EQ(device.Setting("ads.loadSeconds"), 1.5);  // kept through the second merge
    EXPECT_EQ(device.Setting("country"), "US");
    EXPECT_EQ(device.Setting("ads.missing", 7), 7);
    EXPECT_EQ(device.Setting("deviceLevel.deeper", "x"), "x");
}

// Each case loads one bad setting into a fresh device and makes the same call twice. The call must
// not throw, must answer as if the setting were absent, and must leave exactly one log line naming
// the setting, however often it is read.
TEST(DesktopDevice, AFieldOfTheWrongTypeIsLoggedOnceByNameAndItsDefaultUsed) {
    struct Case {
        const char* settings;
        const char* className;
        const char* method;
        const char* field;  // the name the log must give
        // An empty Value() fits calls whose own return carries nothing, such as init; for those
        // cases the log line is the real check.
        Value expected;     // what the call answers with the default
    };
    // The field is the full dotted path of the value at fault, so when a whole group has the wrong
    // type, as with abtest set to 5, the group itself is named. Example of a default: memoryMB
    // given as "lots" makes systemMemorySize answer 4096.
    const Case cases[] = {
        {R"({"abtest":{"groupId":5}})", kAbTestClass, "init", "abtest.groupId", Value()},
        {R"({"abtest":{"initSeconds":"x"}})", kAbTestClass, "init", "abtest.initSeconds", Value()},
        {R"({"abtest":{"remote":"yes"}})", kAbTestClass, "init", "abtest.remote", Value()},
        {R"({"abtest":5})", kAbTestClass, "init", "abtest", Value()},
        {R"({"country":["US"]})", kAbTestClass, "getCountry", "country", Value(std::string("US"))},
        {R"({"analytics":{"uuid":5}})", kAnalyticsClass, "getUUID", "analytics.uuid",
         Value(std::string("desktop-user-0001"))},
        {R"({"nelvar":{"seconds":"x"}})", "com.quintaris.engine.nelvar.NelvarHelper", "generate", "nelvar.seconds",
         Value()},
        {R"({"memoryMB":"lots"})", "engine.SystemInfo", "systemMemorySize", "memoryMB", Value(4096LL)},
        // Found by fuzzing: a list where the groups object belongs threw from the tag readers.
        {R"({"abtest":{"groups":[1,2]}})", kAbTestClass, "getAllTag", "abtest.groups", Value(std::string())},
        {R"({"analytics":{"conversionData":"x"}})", kAnalyticsClass, "getAfConversionData", "analytics.conversionData",
         Value(std::string())},
        {R"({"support":{"initSuccess":1}})", kSupportClass, "setOnAIHelpInitializedCallback", "support.initSuccess",
         Value()},
        {R"({"push":{"answerSeconds":null,"permissionAnswer":"no"}})", kPushClass, "requestPushPermission",
         "push.permissionAnswer", Value()},
        {R"({"ads":{"bannerHeightPx":"tall"}})", kAdSdkClass, "getBannerHeightPixel", "ads.bannerHeightPx",
         Value(150.0)},
        // Of the right type but out of range: named the same way, the default used.
        {R"({"push":{"answerSeconds":-5}})", kPushClass, "requestPushPermission", "push.answerSeconds", Value()},
        {R"({"support":{"unreadCount":1e20}})", kSupportClass, "startUnreadMessageCountPolling", "support.unreadCount",
         Value()},
        {R"({"support":{"unreadCount":-3}})", kSupportClass, "startUnreadMessageCountPolling", "support.unreadCount",
         Value()},
        {R"({"ads":{"bannerHeightPx":-150}})", kAdSdkClass, "getBannerHeightPixel", "ads.bannerHeightPx", Value(150.0)},
        {R"({"abtest":{"initSeconds":1e9}})", kAbTestClass, "init", "abtest.initSeconds", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        Player player;
        DesktopDevice device;
        device.MergeSettings(Json::parse(c.settings));
        RegisterDesktopSdks(device);
        NativeBridge::Attach(player, &device);
        // Capturing starts after registration and attaching, so the count below covers only what
        // the calls and the frames log.
        LogCapture log;
        Args args{std::string("Receiver")};
        // The support cases call init before the method under test; the other classes are called
        // directly.
        if (std::string(c.className) == kSupportClass) device.CallStatic(kSupportClass, "init", {});
        Value first, second;
        ASSERT_NO_THROW(first = device.CallStatic(c.className, c.method, args));
        // The second identical call is what shows that the complaint is not repeated.
        ASSERT_NO_THROW(second = device.CallStatic(c.className, c.method, args));
        EXPECT_EQ(first, c.expected);
        // Three frames of 0.5 s give delayed answers 1.5 s of game time. They run before the
        // count, so a setting read again during delivery would show up as a second line.
        for (int i = 0; i < 3; ++i) player.RunFrame(0.5f);  // the answers arrive
        EXPECT_EQ(log.Count(std::string("[DesktopDevice] Device setting ") + c.field + " must be"), 1u);
        // The player and device belong to this pass of the loop, so the bridge must drop them
        // before the next pass attaches new ones.
        NativeBridge::Detach();
    }
    // A well-typed file logs nothing.
    DesktopDevice device;
    // The whole number 0 is accepted where a fractional number of seconds is read. A missing key,
    // as in abtest.missing below, silently gives the default, since only a present but unusable
    // value is logged.
    device.MergeSettings(Json::parse(R"({"abtest":{"groupId":"3","initSeconds":0,"remote":true}})"));
    LogCapture log;
    EXPECT_EQ(device.Text("abtest.groupId", "0"), "3");
    EXPECT_EQ(device.Number("abtest.initSeconds", 0.1), 0.0);
    EXPECT_TRUE(device.Flag("abtest.remote", false));
    EXPECT_EQ(device.Integer("abtest.missing", 7), 7);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(DeviceLog, WritesJsonLinesToItsFile) {
    std::string path = std::filesystem::temp_directory_path() / "ws-device-log-test.jsonl";
    // Opening a log keeps what the file already holds, so lines left by an earlier run would
    // otherwise be read as the first ones.
    std::filesystem::remove(path);
    DeviceLog::Open(path);
    DeviceLog::Event("perf_monitor", {{"step", "start"}, {"cost_time", 0}});
    DeviceLog::Call("com.example.A", "m", Json::array({1, "two", true}));
    DeviceLog::Close();
    auto text = Files::ReadAll(path);
    ASSERT_TRUE(text);
    auto nl = text->find('\n');
    auto first = Json::parse(text->substr(0, nl));
    EXPECT_EQ(first["kind"], "event");
    EXPECT_EQ(first["name"], "perf_monitor");
    EXPECT_EQ(first["params"]["step"], "start");
    // The second line starts just after the first newline, at nl + 1. Its length is the position
    // of the next newline minus that start, which leaves the newline itself out of the parsed
    // text.
    auto second = Json::parse(text->substr(nl + 1, text->find('\n', nl + 1) - nl - 1));
    EXPECT_EQ(second["args"], Json::array({1, "two", true}));
    std::filesystem::remove(path);
}

// With a limit of 4096 bytes, 1000 events padded with 40 characters come to more than 40000 bytes,
// so the log has to change files many times. Only the current file and one older file may remain,
// each within the limit.
TEST(DeviceLog, StaysWithinTwoFilesOfItsLimit) {
    // The process id keeps test processes running at the same time out of each other's directory,
    // which matters because the files in it are counted.
    const std::string dir = std::filesystem::temp_directory_path() / ("ws-device-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/device-log.jsonl", older = dir + "/device-log.1.jsonl";
    DeviceLog::SetLimits(4096, 0);
    DeviceLog::Open(path);
    for (int i = 0; i < 1000; ++i) DeviceLog::Event("level_clear_record", {{"n", i}, {"pad", std::string(40, 'x')}});
    DeviceLog::Close();
    EXPECT_LE(std::filesystem::file_size(path), 4096u);
    EXPECT_LE(std::filesystem::file_size(older), 4096u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
    // Whole lines only, and the newest event is the last line of the current file.
    for (const auto& file : {older, path}) {
        std::string text = *Files::ReadAll(file);
        ASSERT_EQ(text.back(), '\n');
        size_t start = 0;
        Json last;
        // Parsing throws on a line cut in two, so walking through the whole text proves that files
        // are changed only between lines. After the loop, last holds the final event of the file.
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            last = Json::parse(text.substr(start, nl - start));
        if (file == path) {
            EXPECT_EQ(last["params"]["n"], 999);
        }
    }
    // A file already past the limit (an older build's log) is moved aside when the log opens.
    ASSERT_TRUE(Files::WriteAll(path, std::string(10000, 'z') + "\n"));
    DeviceLog::Open(path);
    DeviceLog::Event("start", Json::object());
    DeviceLog::Close();
    EXPECT_LT(std::filesystem::file_size(path), 200u);
    EXPECT_EQ(std::filesystem::file_size(older), 10001u);
    // Limits are static and outlive Close, so they are put back for the tests that follow.
    DeviceLog::SetLimits(DeviceLog::kMaxFileBytes, DeviceLog::kReserveBytes);
    std::filesystem::remove_all(dir);
}

TEST(DeviceLog, ARunOnALogAlreadyWrittenLooksAtTheDiskBeforeItsFirstLine) {
    // Runs write far less than the interval between looks: the look must come before each run's first line,
    // whatever the file already holds.
    const std::string path =
        std::filesystem::temp_directory_path() / ("ws-device-log-kept-" + std::to_string(::getpid()) + ".jsonl");
    ASSERT_TRUE(Files::WriteAll(path, std::string(25000, 'x') + "\n"));
    // No disk has this much room to spare, so each look at the disk finds too little. The file
    // limit stays at its normal value, so the 25001 bytes already there do not cause a change of
    // file.
    DeviceLog::SetLimits(DeviceLog::kMaxFileBytes, UINT64_MAX / 2);
    LogCapture log;
    DeviceLog::Open(path);
    DeviceLog::Run({{"version", "test"}});
    for (int i = 0; i < 10; ++i) DeviceLog::Event("e", {{"n", i}});
    DeviceLog::Close();
    DeviceLog::SetLimits(DeviceLog::kMaxFileBytes, DeviceLog::kReserveBytes);
    EXPECT_EQ(std::filesystem::file_size(path), 25001u);
    // Eleven lines were offered, one from Run and ten events, but the shortage is reported once
    // for the whole run.
    EXPECT_EQ(log.Count("[DeviceLog] Less than"), 1u);
    // With room on the disk the same file grows again.
    DeviceLog::Open(path);
    DeviceLog::Event("e", {{"n", 10}});
    DeviceLog::Close();
    EXPECT_GT(std::filesystem::file_size(path), 25001u);
    std::filesystem::remove(path);
}

TEST(DeviceLog, WritesNothingWhenTheDiskIsNearlyFull) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("ws-device-log-full-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    // A reserve larger than any disk: the disk always looks nearly full.
    DeviceLog::SetLimits(DeviceLog::kMaxFileBytes, UINT64_MAX / 2);
    LogCapture log;
    DeviceLog::Open(path);
    for (int i = 0; i < 100; ++i) DeviceLog::Event("e", {{"n", i}});
    // Lines are kept in memory even when they are not written, so tests that inspect Lines() do
    // not depend on free disk space.
    EXPECT_EQ(DeviceLog::Lines().size(), 100u);  // still seen by the game's tests
    DeviceLog::Close();
    DeviceLog::SetLimits(DeviceLog::kMaxFileBytes, DeviceLog::kReserveBytes);
    // Opening still creates the file; it simply stays empty.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(log.Count("[DeviceLog] Less than"), 1u);
    std::filesystem::remove(path);
}

namespace {

// Keeps every message it is sent.
class AdReceiver : public Component, public NativeMessageReceiver {
    ENGINE_COMPONENT(AdReceiver)
public:
    std::vector<std::string> got;
    // Accepts every method, so an unexpected message ends up in got and fails the comparison
    // instead of being logged as unhandled.
    bool OnNativeMessage(std::string_view method, const std::string&) override {
        got.emplace_back(method);
        return true;
    }
};

}  // namespace

// The game loads the banner without giving it a listener: the SDK has no one to tell, and a placement that has
// a listener still hears its load.
TEST(DesktopDevice, AnAdLoadedWithoutAListenerTellsNobody) {
    // Both outcomes of a load are covered, because a failed load reports to a listener too, with
    // OnError in place of OnADLoaded.
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "filled" : "no fill");
        Player player;
        DesktopDevice device;
        device.MergeSettings({{"ads", {{"fill", fill}, {"initSeconds", 0.0}, {"loadSeconds", 0.1}}}});
        RegisterDesktopAds(device);
        NativeBridge::Attach(player, &device);
        LogCapture log;
        auto* reward = player.GetScene().CreateNode("EventCallback_reward")->AddComponent<AdReceiver>();
        // No node of this name is created, so the check below searches the log for the banner's
        // name only and does not expect an empty log.
        device.CallStatic(kAdSdkSettingsClass, "setInitListenerCallback", {std::string("EventCallback_Listener")});
        device.CallStatic(kAdSdkClass, "init", {});
        device.CallStatic(kAdSdkClass, "setADListener", {std::string("reward"), std::string("EventCallback_reward")});
        device.CallStatic(kAdSdkClass, "load", {std::string("banner")});
        device.CallStatic(kAdSdkClass, "load", {std::string("reward")});
        // Four frames of 0.1 s cover 0.4 s, enough for loads that take 0.1 s.
        for (int i = 0; i < 4; ++i) player.RunFrame(0.1f);
        EXPECT_FALSE(log.Contains("EventCallback_banner")) << "no one listens to the banner";
        // Exactly one message is expected, so the banner's result must not reach the reward
        // listener either.
        EXPECT_EQ(reward->got, std::vector<std::string>{fill ? "OnADLoaded" : "OnError"});
        NativeBridge::Detach();
    }
}
