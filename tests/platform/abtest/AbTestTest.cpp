/*
 * Checks the A/B test package from its settings text up to the pages that mark experiments. The
 * lighter tests drive one class directly, with RecordingPlatform or small listener probes noting
 * what arrives. The others attach a DesktopDevice to a Player through NativeBridge and read
 * DeviceLog to see which calls reached the device. Managers, the bridge, the log and the
 * preferences are shared by the whole process, so tests reset them around their work and
 * TempSaveDir moves saved data to a directory of its own. Services are registered on the device
 * before the bridge is attached, and the managers are created after that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/D.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopAbTest.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DeviceLog.h"
#include "meta/pages/HomePage.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayPage.h"

using namespace game;

namespace {

// Platform double that keeps the text of each MigrateData call in order. The other methods do
// nothing or give an empty answer, so a test sees exactly what the migration handed over and how
// many times.
struct RecordingPlatform : IABTestPlatform {
    std::vector<std::string> merged;
    void Init(const ABTestSettings&) override {}
    void Release() override {}
    void MigrateData(const std::string& jsonText) override { merged.push_back(jsonText); }
    bool SetAfParams(const std::string&, const std::string&, const std::string&) override { return true; }
    std::string GetStainedTag() override { return ""; }
    std::string GetAllTag() override { return ""; }
    bool StainExperiment(const std::string&) override { return true; }
    ABTestValue GetExperimentValue(const std::string&) override { return {}; }
    std::optional<ABTestExperiments> GetAllExperiments() override { return std::nullopt; }
    std::string GetGroupId() override { return ""; }
    void SetGroupId(const std::string&) override {}
    void SetCountry(const std::string&) override {}
    std::string GetCountry() override { return ""; }
};

// Bare component that gives a test something on a node to call StartRoutine on.
struct Host : engine::Component {
    ENGINE_COMPONENT(Host)
};

// Points saved data at a fresh directory for its lifetime. Declare it before anything that reads
// Paths or PrefStore: locals and members are destroyed in reverse order, so the directory then
// goes last.
struct TempSaveDir {
    std::string path;
    std::string previous;
    TempSaveDir() {
        // mkdtemp overwrites the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/ws-abtest-XXXXXX";
        path = mkdtemp(tmpl);
        // Read before the path is replaced, because the destructor has to put this value back.
        previous = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(path);
        // The reset follows the path change, so preferences used under the former path do not
        // carry over into this directory. The destructor keeps the same order.
        engine::PrefStore::ResetShared();
    }
    ~TempSaveDir() {
        engine::Paths::SetPersistentDataPath(previous);
        engine::PrefStore::ResetShared();
        std::filesystem::remove_all(path);
    }
};

}  // namespace

// A number is stored as it is, but the feature flag goes on for group 2 alone. Here search_Level 2
// sets IsLevelTest, while level_bonus 1 is kept in its field and leaves IsBonus false. A value of
// the wrong type leaves the field at 0 and logs one failure.
TEST(AbTestMgr, GroupTwoSwitchesAFeatureOn) {
    engine::LogCapture log;
    D::IsDebug = true;
    AbTestMgr m;
    // The explicit int64_t and std::string fix the type each value carries, which matters because
    // the number 2 and the text "2" must end differently.
    m.SetData({{"search_Level", int64_t{2}},
               {"level_bonus", int64_t{1}},
               {"event_journey", std::string("2")},  // text is not a group number
               {"Event_Butterfly", int64_t{2}}});    // names are case-sensitive
    EXPECT_TRUE(m.IsLevelTest);
    EXPECT_FALSE(m.IsBonus);
    EXPECT_FALSE(m.IsJourney);
    EXPECT_FALSE(m.IsButterfly);
    EXPECT_EQ(m.level_bonus, 1);
    EXPECT_EQ(m.event_journey, 0);
    EXPECT_EQ(log.Count("[AbTestMgr] Failed to set event_journey"), 1u);
}

// The whole string is compared, so key names, their order, the default config file name and the
// lack of spaces are all pinned. Flags that were not set come out as false, and local mode is
// written as mode 1 with a wait time of 0.
TEST(ABTestSettings, SerialisesInTheOrderTheSdkReads) {
    ABTestSettings s;
    s.SetProductId("p1").SetStainingEnabled(true).SetResultMode(ABTestResultMode::CreateLocalMode());
    EXPECT_EQ(s.SerializeToJSON(),
              "{\"productionId\":\"p1\",\"defaultConfigFileName\":\"abTest/abTestConfig.json\",\"isDebug\":false,"
              "\"isShowLog\":false,\"isDyeing\":true,\"abResultMode\":{\"mode\":1,\"waitTime\":0}}");
}

// Each case lays out the old group key, the old cache file, both or neither, then migrates twice.
// The first run hands over at most one JSON text and removes both sources, so the second run finds
// nothing to send.
TEST(DataMigrationTo4130, MovesOldDataToTheSdkOnce) {
    TempSaveDir dir;
    const std::string cache = engine::Paths::Join(dir.path, ABTestDefine::LocalCacheConfigName);
    struct Case {
        const char* name;
        int oldKey;  // -1: none
        // Null means no cache file is written, unlike a file holding unusable text.
        const char* cacheText;
        // An empty list means MigrateData on the platform must not be called at all, not even with
        // empty text.
        std::vector<std::string> expected;
    };
    // The stored number becomes text: key 7 with cache {"a":1} gives {"a":1,"groupId":"7"}.
    // Without a usable cache the text has a space after the colon, and the comparison is exact. A
    // broken cache loses its content but does not take the key down with it.
    const Case cases[] = {
        {"key only", 123, nullptr, {"{\"groupId\": \"123\"}"}},
        {"cache only", -1, "{\"a\":1}", {"{\"a\":1}"}},
        {"both", 7, "{\"a\":1}", {"{\"a\":1,\"groupId\":\"7\"}"}},
        {"broken cache, key kept", 5, "not json", {"{\"groupId\": \"5\"}"}},
        {"neither", -1, nullptr, {}},
    };
    // The cases share one directory, so each relies on the one before having removed its key and
    // file. The checks on HasKey and Exists guard that as well as the migration itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oldKey >= 0) engine::PrefStore::Shared().SetInt(ABTestDefine::PlayerGroupIdKey, c.oldKey);
        if (c.cacheText) engine::Files::WriteAll(cache, c.cacheText);
        RecordingPlatform p;
        DataMigrationTo4130::MigrateData(p);
        EXPECT_EQ(p.merged, c.expected);
        EXPECT_FALSE(engine::PrefStore::Shared().HasKey(ABTestDefine::PlayerGroupIdKey));
        EXPECT_FALSE(engine::Files::Exists(cache));
        // A second recorder starts empty, so whatever it holds could only come from the repeated
        // run.
        RecordingPlatform again;
        DataMigrationTo4130::MigrateData(again);
        EXPECT_TRUE(again.merged.empty());
    }
}

// Feeds the receivers the method name and text that the native side would send, and checks what
// their listeners are told. No device or bridge is needed, since OnNativeMessage is called
// directly.
TEST(ABTestReceivers, ParseTheSdksMessages) {
    struct InitProbe : IABTestInitListener {
        std::vector<bool> got;
        void OnInitResult(bool r) override { got.push_back(r); }
    };
    struct EventProbe : IABTestEventListener {
        std::string name;
        Platform::Analyze::AnalyticsParams bundle;
        std::string prop;
        void SendEvent(const std::string& n, const Platform::Analyze::AnalyticsParams& b) override {
            name = n;
            bundle = b;
        }
        void SetUserProperty(const std::string& k, const std::string& v) override { prop = "user " + k + "=" + v; }
        void SetEventProperty(const std::string& k, const std::string& v) override { prop = "event " + k + "=" + v; }
    };
    // IsInited lives in the shared manager, so a value left by an earlier test would make the
    // check below pass for nothing.
    ABTestManager::ResetForTests();
    engine::Player player;
    engine::Node* node = player.GetScene().CreateNode("ABTestManager");
    auto initProbe = std::make_shared<InitProbe>();
    auto eventProbe = std::make_shared<EventProbe>();
    auto* init = node->AddComponent<ABTestInitListenerInternal>();
    init->Listener = initProbe;
    auto* events = node->AddComponent<ABTestEventListnerInternal>();
    events->Listener = eventProbe;

    // "TRUE" in capitals is read as true and also marks the manager as inited. "yes" is read as
    // false, yet it still reaches the listener, which is why got ends with two entries.
    EXPECT_TRUE(init->OnNativeMessage("OnInitResult", "TRUE"));
    EXPECT_TRUE(ABTestManager::Instance().IsInited);
    init->OnNativeMessage("OnInitResult", "yes");
    EXPECT_EQ(initProbe->got, (std::vector<bool>{true, false}));

    // eventNameKey is taken out as the event's name and does not stay among the parameters, so of
    // the two JSON fields just "group" is left in the bundle.
    events->OnNativeMessage("SendEvent", R"({"eventNameKey":"ab_seen","group":2})");
    EXPECT_EQ(eventProbe->name, "ab_seen");
    ASSERT_EQ(eventProbe->bundle.size(), 1u);
    EXPECT_EQ(eventProbe->bundle[0].first, "group");
    events->OnNativeMessage("SetUserProperty", R"({"userPropertyKey":"k","userPropertyValue":"v"})");
    EXPECT_EQ(eventProbe->prop, "user k=v");
    // The value field is absent here: the property is still set, with an empty value, and the
    // message is not dropped.
    events->OnNativeMessage("SetEventProperty", R"({"eventPropertyKey":"k"})");
    EXPECT_EQ(eventProbe->prop, "event k=");
    ABTestManager::ResetForTests();
}

// Runs start-up end to end: InitSuccess must hold its caller until the device has answered, and by
// then the flags must reflect the device's groups.
TEST(AbTestMgr, StartUpWaitsForTheGroupsFromTheDevice) {
    TempSaveDir dir;
    AnalyzeMgr::ResetForTests();
    ABTestManager::ResetForTests();
    engine::Player player;
    engine::native::DesktopDevice device;
    // The half second is what the frame count below rests on: 0.5 s at 1/60 s a frame is 30
    // frames.
    device.MergeSettings({{"abtest", {{"initSeconds", 0.5}, {"groups", {{"search_Level", 2}, {"level_bonus", 2}}}}}});
    engine::native::RegisterDesktopAnalytics(device);
    engine::native::RegisterDesktopAbTest(device);
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);

    auto* host = player.GetScene().CreateNode("launcher")->AddComponent<Host>();
    AbTestMgr* ab = AbTestMgr::Create(false);
    bool done = false;
    // The pointers are passed as parameters because a coroutine copies those into its own frame,
    // while captures would stay in the lambda object. init is a named local for the same reason:
    // it lives in the frame across the co_await.
    auto wait = [](AbTestMgr* m, bool* d) -> engine::Routine {
        engine::Routine init = m->InitSuccess();
        co_await init;
        *d = true;
    };
    host->StartRoutine(wait(ab, &done));
    int frames = 0;
    // The cap of 600 frames, ten simulated seconds, turns a start-up that never finishes into a
    // failed check instead of a hang.
    while (!done && frames < 600) {
        player.RunFrame(1 / 60.0f);
        ++frames;
    }
    EXPECT_TRUE(done);
    EXPECT_GE(frames, 30);  // not before the device answered
    EXPECT_TRUE(ab->IsLevelTest);
    EXPECT_TRUE(ab->IsBonus);
    EXPECT_FALSE(ab->IsJourney);
    // The tag joins the experiment's name and its group, search_Level and 2. level_bonus is in
    // group 2 as well but does not appear in it.
    EXPECT_EQ(ab->StainedTag, "search_Level_2");

    // The manager is destroyed while the bridge is still attached, and the shared managers are
    // reset last so that the next test starts afresh.
    AbTestMgr::Destroy();
    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
    ABTestManager::ResetForTests();
    AnalyzeMgr::ResetForTests();
}

// Null for the second and the last argument has to give the same JSON as never setting those
// values on the builder. The remote mode must also keep its 1500 ms wait as given.
TEST(ABTestSettings, TheFullConstructorMatchesTheBuilder) {
    ABTestSettings built;
    built.SetProductId("p2").SetDebug(true).SetShowLog(false).SetStainingEnabled(true).SetResultMode(
        ABTestResultMode::CreateRemoteMode(1500));
    ABTestSettings whole("p2", nullptr, true, false, true, ABTestResultMode::CreateRemoteMode(1500), nullptr);
    EXPECT_EQ(whole.SerializeToJSON(), built.SerializeToJSON());
    EXPECT_TRUE(whole.ResultMode().IsRemoteMode());
    EXPECT_EQ(whole.ResultMode().WaitTimeMS, 1500);
}

namespace {

// The A/B package on the desktop device with a save and data holder, to see which experiments are marked.
struct StainFixture : ::testing::Test {
    // Members are destroyed from the last to the first, so the directory is removed after the
    // data, device and player are gone.
    TempSaveDir dir;
    engine::Player player;
    engine::native::DesktopDevice device;
    // Owned by the fixture; DataMgr::Inst merely points at it, so TearDown clears that pointer
    // before this member is destroyed.
    DataMgr data;
    // AbTestMgr is created last, once the device services, the store and the data holder are in
    // place.
    void SetUp() override {
        AnalyzeMgr::ResetForTests();
        ABTestManager::ResetForTests();
        engine::native::RegisterDesktopAnalytics(device);
        engine::native::RegisterDesktopAbTest(device);
        engine::native::DeviceLog::Open("");
        engine::native::NativeBridge::Attach(player, &device);
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
        data.JourneyDataMgr = std::make_unique<JourneyDataMgr>();
        DataMgr::Inst = &data;
        AbTestMgr::Create(false);
    }
    // Undoes SetUp starting from AbTestMgr, which goes while the store, the data and the bridge
    // still exist.
    void TearDown() override {
        AbTestMgr::Destroy();
        DataMgr::Inst = nullptr;
        StoreRoot::SetInst(nullptr);
        engine::native::NativeBridge::Detach();
        engine::native::DeviceLog::Close();
        ABTestManager::ResetForTests();
        AnalyzeMgr::ResetForTests();
    }
    // Collects the first argument of every dyeingTag call in the device log, in call order.
    // Repeats are kept, so a test can tell one mark from two.
    static std::vector<std::string> Stained() {
        std::vector<std::string> out;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["method"] == "dyeingTag") out.push_back(line["args"][0]);
        return out;
    }
};

}  // namespace

// The log is not cleared between the two calls, so the single entry at the end also shows that the
// locked call left nothing behind.
TEST_F(StainFixture, TheJourneyIsMarkedOnlyOnceItIsUnlocked) {
    AbTestMgr::Inst->StainJourney();
    EXPECT_TRUE(Stained().empty());
    StoreRoot::Inst->Journey->IsJourneyUnlock = true;
    AbTestMgr::Inst->StainJourney();
    EXPECT_EQ(Stained(), (std::vector<std::string>{"event_journey"}));
}

// With level index 19 the play page marks nothing, home then marks event_journey, and index 20
// marks level_bonus at each of its two Prepare calls. Marks are not merged, so the log holds three
// entries.
TEST_F(StainFixture, HomeAndMainPlayPagesMarkTheirExperimentsEachTimeTheyArePrepared) {
    StoreRoot::Inst->Journey->IsJourneyUnlock = true;
    data.MainPlayDataMgr = std::make_unique<MainPlayDataMgr>();
    auto* home = player.GetScene().CreateNode("Home")->AddComponent<HomePage>();
    auto* play = player.GetScene().CreateNode("MainPlay")->AddComponent<MainPlayPage>();
    StoreRoot::Inst->Play->LevelIndex = 19;
    play->Prepare(nullptr);
    home->Prepare(nullptr);
    StoreRoot::Inst->Play->LevelIndex = 20;
    play->Prepare(nullptr);
    play->Prepare(nullptr);
    EXPECT_EQ(Stained(), (std::vector<std::string>{"event_journey", "level_bonus", "level_bonus"}));
}

// The warning does not block the setter: the forced id and country are in force afterwards. Once
// ForceSetDebugMode has run, the same setter no longer warns.
TEST_F(StainFixture, DebugForceSettersWarnOnReleaseSettingsAndSetAllTheSame) {
    engine::LogCapture log;
    ABTestManager& m = ABTestManager::Instance();
    m.ForceSetPlayerId("4242");
    m.ForceSetCountry("BR");
    EXPECT_EQ(log.Count("[ABTestLib]:: Dont call ForceSetPlayerID on release mode! This is debug only function."), 1u);
    EXPECT_EQ(log.Count("[ABTestLib]:: Dont call ForceSetCountry on release mode! This is debug only function."), 1u);
    EXPECT_EQ(ABTestManager::GetPlayerId(), "4242");
    EXPECT_EQ(ABTestManager::GetCountry(), "BR");

    m.Log("quiet");  // the game's settings do not show logs
    EXPECT_FALSE(log.Contains("quiet"));
    m.ForceSetDebugMode();
    // Drops the two earlier warnings, so the next check sees what the call after it logs and
    // nothing older.
    log.Clear();
    m.ForceSetPlayerId("7");
    EXPECT_FALSE(log.Contains("Dont call"));
    ABTestManager::Verbose("always");
    EXPECT_TRUE(log.Contains("[ABTestLib]::always"));

    bool ended = false;
    auto* host = player.GetScene().CreateNode("host")->AddComponent<Host>();
    // This lambda is a temporary that is gone after the statement, while the routine runs on in
    // later frames. The flag's address is therefore a parameter, copied into the coroutine frame;
    // a capture would dangle.
    host->StartRoutine([](bool* e) -> engine::Routine {
        engine::Routine tool = AbTestMgr::Inst->ShowDebugTool();
        co_await tool;
        *e = true;
    }(&ended));
    player.RunFrame(1 / 60.0f);
    player.RunFrame(1 / 60.0f);
    EXPECT_TRUE(ended);
}

// Release lets go of the bridge's class: the manager forgets its platform, and a platform kept past its
// release sends nothing more to the device and answers empty, saying so once.
TEST(ABTestAndroid, AReleasedBridgeSendsNothingMore) {
    TempSaveDir dir;
    engine::Player player;
    engine::native::DesktopDevice device;
    device.MergeSettings({{"abtest", {{"groups", {{"search_Level", 2}}}}}});
    engine::native::RegisterDesktopAbTest(device);
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);
    // Counts calls to the bridge's own Java class, leaving out other lines in the device log.
    auto calls = [] {
        size_t n = 0;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["class"] == ABTestAndroid::JavaClassName) ++n;
        return n;
    };

    ABTestAndroid bridge;
    EXPECT_TRUE(bridge.IsClassOpen());
    bridge.SetCountry("DE");
    ASSERT_TRUE(bridge.GetAllExperiments().has_value());
    // Two calls so far, SetCountry and GetAllExperiments. Opening the class and asking IsClassOpen
    // add none.
    const size_t before = calls();
    EXPECT_EQ(before, 2u);

    // Starts here so that the error count covers the release and what follows it.
    engine::LogCapture log;
    bridge.Release();
    EXPECT_FALSE(bridge.IsClassOpen());
    EXPECT_FALSE(bridge.GetAllExperiments().has_value());
    EXPECT_EQ(bridge.GetGroupId(), "");
    // monostate is the "no value" answer, even though the device does hold group 2 for
    // search_Level.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge.GetExperimentValue("search_Level")));
    bridge.SetGroupId("7");
    EXPECT_EQ(calls(), before);
    // Four calls follow the release but one error is logged. It names getAbTestData because
    // GetAllExperiments was the first to be refused.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Count("[ABTestLib]:: the bridge is released; getAbTestData and later calls are not sent"), 1u);

    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
}

// After Release the manager must be as if never inited, with its receiver node gone from the scene
// and its getters answering that there is nothing.
TEST(ABTestManager, ReleaseDropsThePlatformAndItsReceivers) {
    TempSaveDir dir;
    ABTestManager::ResetForTests();
    engine::Player player;
    engine::native::DesktopDevice device;
    engine::native::RegisterDesktopAbTest(device);
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);
    ABTestManager& m = ABTestManager::Instance();
    m.Init(ABTestSettings().SetProductId("p"));
    player.RunFrame(1 / 60.0f);
    ASSERT_NE(player.GetScene().Find(ABTestDefine::ReceiverObjectName), nullptr);
    m.Release();
    // The receiver is looked up after a frame has run, here as after Init, so the scene has had
    // its turn to take in the change.
    player.RunFrame(1 / 60.0f);
    EXPECT_FALSE(m.IsInited);
    EXPECT_EQ(player.GetScene().Find(ABTestDefine::ReceiverObjectName), nullptr);
    // On a false return the output argument is left as it was; the preset text would show an
    // overwrite.
    std::string tag = "kept";
    EXPECT_FALSE(m.GetStainedTag(tag));
    EXPECT_EQ(tag, "kept");
    EXPECT_FALSE(m.GetAllExperiments().has_value());

    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
    ABTestManager::ResetForTests();
}
