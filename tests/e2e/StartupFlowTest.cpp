// The start-up flow in this process, with clocks the test moves: the opening transition's input lock,
// and a day change while the app was in the background.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameApp.h"
#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/store/StoreRoot.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/native/DeviceLog.h"
#include "platform/abtest/ABTestManager.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/push/PushMgr.h"
#include "platform/support/AIHelpMgr.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "platform/ids/DravikMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/privacy/AdTrackerMgr.h"
#include "ui/shell/UIMgr.h"

using namespace game;

namespace {

struct InProcessGame {
    std::string dir, previousSave, previousData;
    engine::ManualDeviceClock device{engine::DateTime::FromParts(2026, 4, 10, 23, 58, 0)};
    engine::ManualRealClock real;
    std::unique_ptr<engine::ScopedClocks> clocks;
    std::unique_ptr<engine::Player> player;
    GameApp app;

    InProcessGame() {
        char tmpl[] = "/tmp/ws-flow-XXXXXX";
        dir = mkdtemp(tmpl);
        previousSave = engine::Paths::PersistentDataPath();
        previousData = engine::Paths::StreamingAssetsPath();
        engine::Paths::SetPersistentDataPath(dir);
        engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
        engine::PrefStore::ResetShared();
        Messager::Reset();
        clocks = std::make_unique<engine::ScopedClocks>(&device, &real);
        player = std::make_unique<engine::Player>();
        app.Boot(*player);
    }
    ~InProcessGame() {
        app.Shutdown(*player);
        player.reset();
        clocks.reset();
        AbTestMgr::Destroy();
        ABTestManager::ResetForTests();
        NelvarMgr::Release();
        NelvarManager::ResetForTests();
        DravikMgr::Release();
        QuintarisDRAVIK::ResetForTests();
        AdTrackerMgr::Release();
        AdMgr::Release();
        PushMgr::Release();
        AIHelpMgr::Release();
        DeepLinkingMgr::Release();
        AnalyzeMgr::ResetForTests();
        StoreRoot::SetInst(nullptr);
        Messager::Reset();
        engine::Paths::SetPersistentDataPath(previousSave);
        engine::Paths::SetStreamingAssetsPath(previousData);
        engine::PrefStore::ResetShared();
        std::filesystem::remove_all(dir);
    }
    void Frame() {
        device.Advance(1 / 60.0);
        real.Advance(1 / 60.0);
        player->RunFrame(1 / 60.0f);
    }
    // Frames until `done` holds; false after `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

}  // namespace

TEST(StartupFlow, ANewPlayerGoesStraightIntoLevelOne) {
    InProcessGame game;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    game.Frame();
    UIMgr* ui = UIMgr::Inst;
    EXPECT_TRUE(ui->IsOpen(UIType::MainPlay));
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

TEST(StartupFlow, NothingTicksBeforeStartUpEndsAndADayChangeInTheBackgroundIsSeenOnResume) {
    InProcessGame game;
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
