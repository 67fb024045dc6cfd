/*
 * Checks which events the senders of AnalyzeMgr build, down to the type, order and presence of
 * each parameter. A recorder takes the place of the native side behind GameAnalytics and turns
 * begin, pair and send calls into strings, which the tests compare as a list. SaveFixture adds the
 * save and data holder that level events draw on. One test goes through the real bridge into the
 * device log instead, and the last one reads the debug lines of AnalyticsEventTracer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DeviceLog.h"
#include "platform/analytics/AnalyticsEventTracer.h"
#include "platform/analytics/AnalyzeMgr.h"

using namespace game;
using namespace game::Platform::Analyze;

namespace {

// Records what reaches the native side, in order.
struct RecordingImpl : AnalyticsBase {
    // Borrowed, not owned: the recorder is moved into GameAnalytics, so the test keeps the list
    // and reads it there. The list has to outlive the recorder.
    std::vector<std::string>* calls;
    explicit RecordingImpl(std::vector<std::string>* c) : calls(c) {}
    // Hands out transaction ids from 1 upwards. They are left out of the recorded strings, so
    // expectations do not depend on them.
    int64_t next = 1;
    void SetUserProperty(const std::string& n, const std::string& v) override { calls->push_back("user " + n + "=" + v); }
    void SetEventProperty(const std::string& n, const std::string& v) override { calls->push_back("event " + n + "=" + v); }
    void SetNELVAR(const std::string& id) override { calls->push_back("nelvar " + id); }
    int64_t BeginTransaction(const std::string& name) override {
        calls->push_back("begin " + name);
        return next++;
    }
    // The one-letter prefix records which overload was called, so a number sent as text shows up
    // as "s" where "i" was meant.
    void AddEventPairString(int64_t, const std::string& k, const std::string& v) override {
        calls->push_back("s " + k + "=" + v);
    }
    void AddEventPairInt(int64_t, const std::string& k, int v) override { calls->push_back("i " + k + "=" + std::to_string(v)); }
    void AddEventPairFloat(int64_t, const std::string& k, float v) override { calls->push_back("f " + k + "=" + std::to_string(v)); }
    void AddEventPairBool(int64_t, const std::string& k, bool v) override { calls->push_back("b " + k + "=" + (v ? "true" : "false")); }
    // std::to_string writes six decimals, so 1.5 is recorded as "1.500000".
    void AddEventPairDouble(int64_t, const std::string& k, double v) override { calls->push_back("d " + k + "=" + std::to_string(v)); }
    // Records the target set as a number: 0 is the default, 15 stands for all back ends.
    void Send(int64_t, int platform) override { calls->push_back("send " + std::to_string(platform)); }
    std::string GetUUID() override { return "uuid"; }
    std::string GetAfConversionData() override { return ""; }
};

struct AnalyticsFixture : ::testing::Test {
    std::vector<std::string> calls;
    // The recorder goes in after SampleInit, so it is the one in place when the test body starts.
    void SetUp() override {
        AnalyzeMgr::ResetForTests();
        AnalyzeMgr::SampleInit();
        GameAnalytics::SetImplForTests(std::make_unique<RecordingImpl>(&calls));
    }
    void TearDown() override { AnalyzeMgr::ResetForTests(); }
};

}  // namespace

// The caller passes the total time, and the cost is the difference to the step before: 120 - 0 =
// 120, then 150 - 120 = 30. The previous total is therefore kept between calls, and the order of
// the calls matters.
TEST_F(AnalyticsFixture, PerfMonitorReportsTheStepCostAsIntPairs) {
    using S = PerfMonitor::StepEnum;
    AnalyzeMgr::SendPerfMonitor(0, S::StepStart);
    AnalyzeMgr::SendPerfMonitor(120, S::StepNelvar);
    AnalyzeMgr::SendPerfMonitor(150, S::StepAnalyze);
    const std::vector<std::string> expected = {
        "begin perf_monitor", "s type=app_start", "s step=start", "i cost_time=0", "i total_time=0", "s first_ses=true", "send 0",
        "begin perf_monitor", "s type=app_start", "s step=nelvar", "i cost_time=120", "i total_time=120", "s first_ses=true", "send 0",
        "begin perf_monitor", "s type=app_start", "s step=analyze", "i cost_time=30", "i total_time=150", "s first_ses=true", "send 0",
    };
    EXPECT_EQ(calls, expected);
}

// Optional fields that were not given are left out entirely, not sent as empty text. Pairs follow
// the event's own field order, so source comes before btn_name although the call takes the name
// first.
TEST_F(AnalyticsFixture, UnsetStringFieldsNeverReachTheWire) {
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum("rate_stars_3"), BtnClick::SourceEnum::SourceRateDlg);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin btn_click", "s source=rate_dlg", "s btn_name=rate_stars_3", "send 0"}));
    calls.clear();
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameShopReward, BtnClick::SourceEnum::SourceVideoDlg, "show-7",
                             BtnClick::PlacementTypeEnum::PlacementTypeReward, BtnClick::PositionEnum::PositionShopReward);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin btn_click", "s source=video_dlg", "s btn_name=shop_reward",
                                               "s ad_show_id=show-7", "s placement=reward", "s placement_type=reward",
                                               "s position=shop_reward", "send 0"}));
}

// A text of 150 is cut to 100, and one of exactly 100 passes whole. An empty text leaves out the
// pair, but the event itself is still sent.
TEST_F(AnalyticsFixture, RateTextsAreCutToTheirFirstHundredUnits) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(150, 'a'), "s feedback=" + std::string(100, 'a')},
        {std::string(100, 'b'), "s feedback=" + std::string(100, 'b')},
    };
    for (const auto& [text, pair] : cases) {
        calls.clear();
        AnalyzeMgr::SendRateRecord(text);
        // Begin, one pair and send. Asserted so that reading the pair at index 1 is valid.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[1], pair);
    }
    calls.clear();
    AnalyzeMgr::SendRateRecord("");
    EXPECT_EQ(calls, (std::vector<std::string>{"begin rate_record", "send 0"}));
}

// The value's type picks the native call. Empty text and the empty variant are skipped. A 64-bit
// integer goes out as a 32-bit one and keeps its low half, so 2^32 + 5 arrives as 5.
TEST_F(AnalyticsFixture, DictionaryEventsSendOnlyTheKindsTheyKnow) {
    AnalyticsParams params = {{"a", std::string("x")},  {"b", std::string("")}, {"c", 7},
                              {"d", int64_t{(1LL << 32) + 5}}, {"e", 1.5},       {"f", true},
                              {"g", std::monostate{}}};
    AnalyzeMgr::SendEvent("free_form", params, AnalyticsPlatform::All);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin free_form", "s a=x", "i c=7", "i d=5", "d e=1.500000", "b f=true",
                                               "send 15"}));
}

// Transactions and the uuid need an implementation and throw without one.
TEST(GameAnalytics, RefusesCallsBeforeInit) {
    AnalyzeMgr::ResetForTests();
    EXPECT_THROW(GameAnalytics::BeginTransaction("x"), AnalyticsNotInitialized);
    try {
        GameAnalytics::GetUUID();
    } catch (const AnalyticsNotInitialized& e) {
        EXPECT_STREQ(e.what(), "Need call GameAnalytics.init first!");
    }
    EXPECT_EQ(GameAnalytics::GetAfConversionData(), "");  // the one call that works without Init
}

// Runs the path without a recorder, from sender through bridge to log. There is no explicit Init:
// after the reset the first send brings the package up by itself.
TEST(DesktopAnalytics, EventsLandInTheDeviceLogThroughTheBridge) {
    AnalyzeMgr::ResetForTests();
    engine::Player player;
    engine::native::DesktopDevice device;
    device.MergeSettings({{"analytics", {{"uuid", "player-42"}}}});
    engine::native::RegisterDesktopAnalytics(device);
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);

    AnalyzeMgr::SendPerfMonitor(0, PerfMonitor::StepEnum::StepStart);
    AnalyzeMgr::SendPerfMonitor(40, PerfMonitor::StepEnum::StepNelvar);
    AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameLoadScr, ScrShow::SourceEnum::SourceAppStart);
    EXPECT_EQ(AnalyzeMgr::GetUuid(), "player-42");

    std::vector<engine::Json> events;
    // The log mixes calls, answers and events, so just the finished events are picked out.
    for (auto& line : engine::native::DeviceLog::Lines())
        if (line["kind"] == "event") events.push_back(line);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "perf_monitor");
    EXPECT_EQ(events[0]["params"]["step"], "start");
    // Compared with a JSON number: integers keep their type across the bridge and do not turn into
    // text.
    EXPECT_EQ(events[1]["params"]["cost_time"], 40);
    EXPECT_EQ(events[1]["params"]["total_time"], 40);
    EXPECT_EQ(events[2]["params"], (engine::Json{{"scr_name", "load_scr"}, {"source", "app_start"}}));

    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
    AnalyzeMgr::ResetForTests();
}

namespace {

// The save and the data holder the level senders read.
struct SaveFixture : AnalyticsFixture {
    DataMgr data;
    // The base part runs first, so the recorder is ready before the save is built.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
        data.JourneyDataMgr = std::make_unique<JourneyDataMgr>();
        // Points the global at a fixture member, so TearDown has to clear it before the fixture is
        // destroyed.
        DataMgr::Inst = &data;
    }
    void TearDown() override {
        DataMgr::Inst = nullptr;
        StoreRoot::SetInst(nullptr);
        // The milestone test installs a country source of its own; clearing it keeps that country
        // out of later tests.
        LocaleMgr::SetCountrySource(nullptr);
        AnalyticsFixture::TearDown();
    }
    // Sets the level number and the level id independently, since the events report them as
    // separate parameters.
    static void MainLevel(int level, const std::string& id) {
        StoreRoot::Inst->Play->LevelIndex = level;
        SinglePlayConfig config;
        config.id = id;
        StoreRoot::Inst->Play->RestoreData.Config = config;
    }
};

}  // namespace

// The main screen reports the stored index, 8. The result dialog reports 8 - 1 = 7, the level just
// played, because the index has moved on by then. The journey source gets no number but still
// carries the main level's id.
TEST_F(SaveFixture, GameButtonClicksCarryTheMainLevelIdAndItsNumberOnlyOnMainScreens) {
    MainLevel(8, "m-8");
    using G = GameBtnClick;
    const std::pair<G::SourceEnum, std::vector<std::string>> cases[] = {
        {G::SourceEnum::SourceMgScr, {"s cur_level=8", "s level_id=m-8"}},
        {G::SourceEnum::SourceLevelResultDlg, {"s cur_level=7", "s level_id=m-8"}},
        {G::SourceEnum::SourceJourneyCrumbs, {"s level_id=m-8"}},
    };
    for (const auto& [source, tail] : cases) {
        calls.clear();
        AnalyzeMgr::SendGameBtnClick(G::BtnNameEnum::BtnNameDictionaryBtn, source);
        std::vector<std::string> expected = {"begin game_btn_click", "s btn_name=dictionary_btn",
                                             "s source=" + source.Value};
        expected.insert(expected.end(), tail.begin(), tail.end());
        expected.push_back("send 0");
        EXPECT_EQ(calls, expected) << source.Value;
    }
}

// The journey type supplies the source and the prefix of cur_level, as in journey_initials_3.
// Extra words are sent as a count, and counters left untouched go out as 0, not left out.
TEST_F(SaveFixture, JourneyLevelClearNamesTheFinishedLevelByItsKind) {
    JourneyData& journey = *StoreRoot::Inst->Journey;
    SingleJourneyConfig config;
    config.id = "j-3";
    config.journeyType = JourneyType::Initials;
    journey.RestoreData.Config = config;
    journey.RestoreData.ExtraProgress = {"ant", "bee"};
    // Seconds become whole milliseconds by truncation: 12345.6 is sent as 12345.
    journey.RestoreData.Time = 12.3456f;
    journey.RestoreData.HintCount = 1;
    journey.RestoreData.WrongCount = 4;
    journey.RestoreData.MaxComboCount = 3;
    journey.LevelIndex = 4;  // moved on past the level just finished
    AnalyzeMgr::SendJourneyPlayLevelClearRecord();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "begin level_clear_record", "s source=journey_initials", "s cur_level=journey_initials_3",
                         "s extra_word_num=2", "s pass_time=12345", "s hint_num=1", "s refresh_num=0",
                         "s firework_num=0", "s wrong_num=4", "s max_combo_num=3", "s level_id=j-3", "send 0"}));
    calls.clear();
    // Changing the kind alone, with the rest of the record untouched, must change both names.
    journey.RestoreData.Config->journeyType = JourneyType::Crumbs;
    AnalyzeMgr::SendJourneyPlayLevelClearRecord();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], "s source=journey_crumbs");
    EXPECT_EQ(calls[2], "s cur_level=journey_crumbs_3");
}

// An event name is built from a day window and the level count. Day 2 falls in both the 3-day and
// the 7-day window and gives two events, days 5 and 6 give the 7-day one, and day 7 is past both.
// Level 11 is no milestone, and a country other than US sends nothing.
TEST_F(SaveFixture, LevelPassMilestonesGoOutForUsPlayersInTheirFirstWeek) {
    struct Case {
        const char* country;
        int days, levels;
        std::vector<std::string> events;
    } cases[] = {
        {"US", 2, 10, {"dravik_3d_levelpass_10_us", "dravik_7d_levelpass_10_us"}},
        {"US", 0, 50, {"dravik_3d_levelpass_50_us", "dravik_7d_levelpass_50_us"}},
        {"US", 5, 10, {"dravik_7d_levelpass_10_us"}},
        {"US", 6, 30, {"dravik_7d_levelpass_30_us"}},
        {"US", 7, 10, {}},
        {"US", 2, 11, {}},
        {"DE", 2, 10, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        std::string country = c.country;
        // Captured by value because the source stays installed after this iteration's string is
        // gone.
        LocaleMgr::SetCountrySource([country] { return country; });
        StoreRoot::Inst->Common->PlayDays = c.days;
        StoreRoot::Inst->Analyze->TotalLevelFinished = c.levels;
        AnalyzeMgr::SendTotalLevelDravikEvent();
        std::vector<std::string> expected;
        for (const auto& name : c.events) {
            expected.push_back("begin " + name);
            expected.push_back("send 15");  // no parameters, to every back end
        }
        EXPECT_EQ(calls, expected) << c.country << " day " << c.days << " level " << c.levels;
    }
}

// In debug mode the tracer gathers a transaction's pairs and writes them as one line when it is
// sent.
TEST(AnalyticsEventTracer, DebugBuildsOneReadableLinePerEvent) {
    AnalyzeMgr::ResetForTests();
    std::vector<std::string> calls;
    GameAnalytics::SetImplForTests(std::make_unique<RecordingImpl>(&calls));
    GameAnalytics::Init(AnalyticsSettings().SetDebug(true));
    engine::LogCapture log;
    AnalyticsParams params = {{"n", 3}, {"ok", true}, {"empty", std::string()}};
    GameAnalytics::SendEvent("free_form", params, AnalyticsPlatform::Default);
    GameAnalytics::SendEvent("free_form", {}, static_cast<AnalyticsPlatform>(3));
    GameAnalytics::SetUserProperty("tier", "gold");
    // The empty parameter does appear here, although an empty text is not sent to the native side.
    // Booleans are written with a capital.
    EXPECT_TRUE(log.Contains("[PelloxAnalytics] [Analyze:free_form][n:3][ok:True][empty:]=> [Default]"));
    // The target is a set of bits: 3 is 1 + 2 and lists two names, while 0 above reads as Default.
    EXPECT_TRUE(log.Contains("[PelloxAnalytics] [Analyze:free_form]=> [AppsFlyer, Facebook]"));
    EXPECT_TRUE(log.Contains("[PelloxAnalytics] set user property:[tier][gold]"));
    // Sending closes the transaction, so none may be left open after both events.
    EXPECT_EQ(AnalyticsEventTracer::OpenCount(), 0u);

    AnalyticsEventTracer::BeginTransaction("a", 99);
    // Using an id that is still open is reported in the log and does not throw.
    AnalyticsEventTracer::BeginTransaction("b", 99);
    EXPECT_TRUE(log.Contains("[PelloxAnalytics] Error in begin transaction exist [TransactionId] = 99"));
    EXPECT_EQ(AnalyticsEventTracer::PlatformNames(15), "All");
    EXPECT_EQ(AnalyticsEventTracer::PlatformNames(8), "Quintaris");
    AnalyzeMgr::ResetForTests();
}
