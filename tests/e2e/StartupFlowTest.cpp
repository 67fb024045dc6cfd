// The start-up flow in this process, with clocks the test moves: the opening transition's input lock,
// and a day change while the app was in the background.
#include <gtest/gtest.h>

#include "e2e/InProcessGame.h"
#include "engine/native/DeviceLog.h"
#include "ui/shell/UIMgr.h"

using namespace game;

using game::test::InProcessGame;

TEST(StartupFlow, ANewPlayerGoesStraightIntoLevelOne) {
    InProcessGame game;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    UIMgr* ui = UIMgr::Inst;
    // The background's first-start transition: the pan, then the logo, and the level 3.5 s in.
    int frames = 0;
    ASSERT_TRUE(game.RunUntil([&] { return ++frames, ui->IsOpen(UIType::MainPlay); }, 300));
    EXPECT_NEAR(frames, 3.5 * 60, 3);
    EXPECT_FALSE(ui->IsOpen(UIType::Home));
    EXPECT_EQ(GameMgr::Inst->DataMgr->MainPlayDataMgr->StageData.LevelIndex(), 1);
    EXPECT_FALSE(GameMgr::Inst->DataMgr->MainPlayDataMgr->IsGameEnd);
}

TEST(StartupFlow, TheOpeningTransitionHoldsInputForItsLengthThenOpensHome) {
    InProcessGame game;
    // A returning player: past level 1 in the save that start-up has just loaded.
    ASSERT_TRUE(game.RunUntil([] { return StoreRoot::Inst && StoreRoot::Inst->Play; }));
    StoreRoot::Inst->Play->LevelIndex = 5;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    UIMgr* ui = UIMgr::Inst;
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->InputEnabled());
    EXPECT_FALSE(ui->IsOpen(UIType::Home));
    // Input stays off for 2.14 s from the start of the transition, then the home page opens.
    ASSERT_TRUE(game.RunUntil([&] { return ui->InputEnabled(); }, 200));
    EXPECT_TRUE(ui->IsOpen(UIType::Home));
    EXPECT_TRUE(ui->IsOpen(UIType::Top));
    EXPECT_TRUE(ui->IsOpen(UIType::Background));
    EXPECT_FALSE(ui->IsOpen(UIType::Loading));
    EXPECT_TRUE(ui->GetPage(UIType::MainPlay, true) != nullptr);  // made hidden during the preload
}

TEST(StartupFlow, AReloadGoesThroughTheLoadingPageBackToTheFirstScreen) {
    InProcessGame game;
    ASSERT_TRUE(game.RunUntil([] { return StoreRoot::Inst && StoreRoot::Inst->Play; }));
    StoreRoot::Inst->Play->LevelIndex = 5;
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst && UIMgr::Inst->IsOpen(UIType::Home); }));
    GameMgr* gm = GameMgr::Inst;
    engine::RoutineId reload = gm->StartRoutine(gm->ReloadGame());
    game.Frame();
    ASSERT_NE(UIMgr::Inst, nullptr);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Loading));
    ASSERT_TRUE(game.RunUntil([&] { return !game.player->Routines().IsRunning(reload); }, 600))
        << "the reload waits for a loading page that never fills";
    EXPECT_TRUE(gm->DataMgr->CommonDataMgr->IsLoadingEnd());
    UIMgr* ui = UIMgr::Inst;
    ASSERT_TRUE(game.RunUntil([&] { return ui->IsOpen(UIType::Home) && ui->InputEnabled(); }, 300));
    EXPECT_FALSE(ui->IsOpen(UIType::Loading));
    EXPECT_EQ(StoreRoot::Inst->Play->LevelIndex, 5);  // the same save root, not read again
}

TEST(StartupFlow, NothingTicksBeforeStartUpEndsAndADayChangeInTheBackgroundIsSeenOnResume) {
    InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 23, 58, 0));
    int updates = 0, crossDays = 0;
    size_t logLinesAtCrossDay = 0;
    struct Counter {
        int* updates;
        int* crossDays;
        size_t* lines;
        void OnUpdate() { ++*updates; }
        void OnCrossDay(int) {
            ++*crossDays;
            *lines = engine::native::DeviceLog::Lines().size();
        }
    } counter{&updates, &crossDays, &logLinesAtCrossDay};
    Messager::Add(MessageCmd::OnUpdate, &counter, &Counter::OnUpdate);
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    EXPECT_LE(updates, 1);  // none during loading (the frame that finished start-up may tick once)
    game.Frame();
    EXPECT_GE(updates, 1);

    Messager::Add(MessageCmd::OnCrossDay, &counter, &Counter::OnCrossDay);
    game.player->SendPause(true);
    game.device.Advance(3600);  // an hour in the background: past midnight
    game.player->SendPause(false);
    EXPECT_EQ(crossDays, 1);
    // The deep-link check (a native call for the launch link) comes after the day change.
    auto lines = engine::native::DeviceLog::Lines();
    bool deepLinkAfter = false;
    for (size_t i = logLinesAtCrossDay; i < lines.size(); ++i)
        deepLinkAfter |= lines[i]["kind"] == "call" && lines[i]["method"] == "absoluteURL";
    EXPECT_TRUE(deepLinkAfter);
    Messager::Remove(MessageCmd::OnUpdate, &counter, &Counter::OnUpdate);
    Messager::Remove(MessageCmd::OnCrossDay, &counter, &Counter::OnCrossDay);
}

TEST(StartupFlow, AttributionArrivingAfterStartUpReachesTheAbTestsTheAdsAndTheLifetimeValueBridge) {
    // The analytics SDK knows nothing at start; the install's attribution comes two seconds in.
    engine::Json settings = {
        {"analytics",
         {{"conversionData", nullptr},
          {"lateConversionSeconds", 2.0},
          {"lateConversionData",
           {{"af_status", "Non-organic"}, {"media_source", "ads_net"}, {"campaign_id", "c-77"}}}}}};
    InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), settings);
    auto calls = [](const std::string& method) {
        std::vector<engine::Json> out;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["method"] == method) out.push_back(line["args"]);
        return out;
    };
    ASSERT_TRUE(game.RunUntil([] { return AdMgr::Inst != nullptr && DravikMgr::Inst != nullptr; }));
    EXPECT_TRUE(calls("setAfData").empty());  // nothing known yet: the lifetime-value bridge waits
    const size_t abBefore = calls("setAfParams").size();

    ASSERT_TRUE(game.RunUntil([&] { return !calls("setAfData").empty(); }, 300));
    const engine::Json expectedDic = engine::Json::parse(calls("setAfData")[0][0].get<std::string>());
    EXPECT_EQ(expectedDic["campaign_id"], "c-77");
    auto ab = calls("setAfParams");
    ASSERT_EQ(ab.size(), abBefore + 1);
    EXPECT_EQ(ab.back(), (engine::Json::array({"Non-organic", "ads_net", "c-77"})));
    auto campaign = calls("requestForCampaign");
    ASSERT_FALSE(campaign.empty());
    EXPECT_EQ(campaign.back(), (engine::Json::array({"ads_net", "c-77", "Non-organic"})));
    // Each waiter was answered once.
    game.RunUntil([] { return false; }, 120);
    EXPECT_EQ(calls("setAfData").size(), 1u);
    EXPECT_EQ(calls("setAfParams").size(), abBefore + 1);
}

TEST(StartupFlow, APauseOfTheLevelLogicEndsWithTheNextPress) {
    InProcessGame game;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    GameMgr::Inst->UpdateLogicPause(true);
    game.Frame();
    EXPECT_TRUE(GameMgr::Inst->IsLogicPause);
    game.player->Input().PushKey(engine::Key::Back);
    game.Frame();
    EXPECT_FALSE(GameMgr::Inst->IsLogicPause);
    GameMgr::Inst->UpdateLogicPause(false);
    EXPECT_FALSE(GameMgr::Inst->IsLogicPause);
}
