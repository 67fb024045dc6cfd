#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/GameMgr.h"
#include "core/LauncherDefine.h"
#include "core/Messager.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Player.h"
#include "meta/pages/LoadingPage.h"
#include "ui/shell/UIMgr.h"

using namespace game;

TEST(GameMgr, TheSecondTickCarriesALongFrameIntoTheNextFrames) {
    struct Step {
        float dt;
        bool second;
        float remainder;
    };
    // From an empty accumulator: a 2.5 s frame, then frames of no time, then a normal frame.
    const Step steps[] = {{2.5f, true, 1.5f}, {0.0f, true, 0.5f}, {0.0f, false, 0.5f}, {0.6f, true, 0.1f}};
    float time = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(GameMgr::AccumulateSecond(time, s.dt), s.second);
        EXPECT_NEAR(time, s.remainder, 1e-5);
    }
}

TEST(LauncherDefine, ScreenWidthRuleAndDragThreshold) {
    struct Case {
        int w, h, newW, newH;
    };
    const Case cases[] = {
        {1080, 2340, 720, 1560}, {700, 1400, 640, 1280}, {600, 1200, 600, 1200}, {721, 1000, 720, 998}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        LauncherDefine::ComputeScreenResolution(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.newW) << c.w;
        EXPECT_EQ(h, c.newH) << c.w;
    }
    EXPECT_EQ(LauncherDefine::DragThresholdFor(1080, 2340), 10);
    EXPECT_EQ(LauncherDefine::DragThresholdFor(2340, 1080), 10);
}

TEST(LauncherDefine, LoadTimeCounterStopsWhilePaused) {
    LauncherDefine::StarTimeThread();
    LauncherDefine::StarTimeThread();  // a second start changes nothing
    LauncherDefine::PauseTimeThread(true);
    int paused = LauncherDefine::LoadTime();
    // The counter thread sleeps 10 ms a step; give it a few steps to show it does not count.
    for (int i = 0; i < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(LauncherDefine::LoadTime() - paused, 10);  // at most the step already under way
    LauncherDefine::PauseTimeThread(false);
    LauncherDefine::StopTimeThread();
    LauncherDefine::StopTimeThread();  // harmless twice
    EXPECT_FALSE(LauncherDefine::ThreadRunning());
}

TEST(LauncherDefine, AProcessThatEndsWhileTheCounterRunsExitsCleanly) {
    // A quit during start-up ends the process before the counter is stopped.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LauncherDefine::StarTimeThread();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// A player with the page manager and the data the loading page reads.
struct LoadingFixture : ::testing::Test {
    engine::Player player;
    GameMgr* gm = nullptr;
    LoadingPage* page = nullptr;
    void SetUp() override {
        Messager::Reset();
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
        gm = GameMgr::Create();
        gm->DataMgr = std::make_unique<DataMgr>();
        gm->DataMgr->PreInit();
        gm->UIMgr = UIMgr::Create(gm->GetNode());
        gm->UIMgr->OpenPage(UIType::Loading);
        page = gm->UIMgr->GetPage<LoadingPage>(UIType::Loading, true);
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        gm->GetNode()->Destroy();
        player.RunFrame(0);
        GameMgr::Inst = nullptr;
        UIMgr::Inst = nullptr;
        StoreRoot::SetInst(nullptr);
        Messager::Reset();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) player.RunFrame(1 / 60.0f);
    }
    bool LoadingEnd() { return gm->DataMgr->CommonDataMgr->IsLoadingEnd(); }
};

}  // namespace

TEST_F(LoadingFixture, ProgressReportedEarlyCountsWhenTheFirstStretchEnds) {
    Messager::Dispatch<>(MessageCmd::StartLoading);
    Messager::Dispatch<float>(MessageCmd::Loading, 1.0f);  // before the stretch ends: only remembered
    Run(1.0f);
    EXPECT_LT(page->Slider(), 0.9f);
    EXPECT_TRUE(gm->UIMgr->IsOpen(UIType::Loading));
    Run(1.05f);
    EXPECT_TRUE(page->IsClosing());  // jumped to 1.0 and began closing
    EXPECT_FALSE(LoadingEnd());      // the hide plays first
    Run(0.5f);
    EXPECT_TRUE(LoadingEnd());
    EXPECT_FALSE(gm->UIMgr->IsOpen(UIType::Loading));
}

TEST_F(LoadingFixture, AfterTheStretchTheBarFollowsEachValue) {
    Messager::Dispatch<>(MessageCmd::StartLoading);
    Run(2.1f);
    EXPECT_FLOAT_EQ(page->Slider(), 0.9f);
    for (float v : {0.91f, 0.92f, 0.94f, 0.96f, 0.98f}) {
        Messager::Dispatch<float>(MessageCmd::Loading, v);
        EXPECT_FLOAT_EQ(page->Slider(), v);
    }
    Messager::Dispatch<float>(MessageCmd::Loading, 0.5f);  // at or below the bar: remembered only
    EXPECT_FLOAT_EQ(page->Slider(), 0.98f);
    EXPECT_TRUE(gm->UIMgr->IsOpen(UIType::Loading));
    Messager::Dispatch<float>(MessageCmd::Loading, 1.0f);
    EXPECT_TRUE(page->IsClosing());
    Run(0.3f);
    EXPECT_FALSE(LoadingEnd());
    Run(0.15f);
    EXPECT_TRUE(LoadingEnd());  // 0.4 s after closing began
    EXPECT_FALSE(gm->UIMgr->IsOpen(UIType::Loading));
}
