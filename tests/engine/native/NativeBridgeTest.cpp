#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopDevice.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/NativeBridge.h"

using namespace engine;
using namespace engine::native;

namespace {

class Listener : public Component, public NativeMessageReceiver {
    ENGINE_COMPONENT(Listener)
public:
    std::vector<std::string> got;
    bool OnNativeMessage(std::string_view method, const std::string& arg) override {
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
        device.RegisterClass("com.example.Echo", [](DesktopDevice& d, const std::string& method, const Args& args) {
            if (method == "init") {
                d.Reply("Receiver", "OnInit", AsString(args.at(0)), AsDouble(args.at(1)));
                return Value(true);
            }
            return Value();
        });
    }
    void TearDown() override {
        NativeBridge::Detach();
        DeviceLog::Close();
    }
};

}  // namespace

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
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "call");
    EXPECT_EQ(lines[0]["class"], "com.example.Echo");
    EXPECT_EQ(lines[0]["args"], Json::array({"now", 0.0}));
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[2]["kind"], "answer");
    EXPECT_EQ(lines[2]["object"], "Receiver");
    EXPECT_EQ(lines[2]["arg"], "now");
}

TEST_F(BridgeFixture, MessagesForMissingObjectsOrMethodsAreLoggedAndDropped) {
    LogCapture log;
    player.GetScene().CreateNode("Receiver")->AddComponent<Listener>();
    NativeBridge::SendMessage("Nobody", "OnInit", "x");
    NativeBridge::SendMessage("Receiver", "OnUnknown", "x");
    Value unknown = NativeBridge::CallStatic("com.example.Missing", "init");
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
    worker.join();
    player.RunFrame(0.1f);
    ASSERT_EQ(listener->got.size(), 1u);
    EXPECT_EQ(listener->got[0], "OnInit:worker@1");
}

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

TEST(DeviceLog, WritesJsonLinesToItsFile) {
    std::string path = std::filesystem::temp_directory_path() / "ws-device-log-test.jsonl";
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
    auto second = Json::parse(text->substr(nl + 1, text->find('\n', nl + 1) - nl - 1));
    EXPECT_EQ(second["args"], Json::array({1, "two", true}));
    std::filesystem::remove(path);
}
