// The level-complete page's activity entrances in the whole game booted in process: which steps the
// butterfly entrance adds to the page's show, the hold its pages put on that show, and the refreshes.
#include <gtest/gtest.h>

#include <memory>

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/tween/Tweens.h"
#include "meta/FinishEntranceController.h"
#include "meta/pages/ButterflyHatchGuidePage.h"
#include "play/main/ButterflyFinishEntrance.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayFinishPage.h"
#include "ui/shell/UIMgr.h"

namespace game::test {
namespace {

// 2026-03-14 is a Saturday (open), 2026-03-11 a Wednesday (closed).
const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15, 0, 0);
const engine::DateTime Wednesday = engine::DateTime::FromParts(2026, 3, 11, 10, 0, 0);

// What the level just won left: the chrysalises it yielded and those held now (the yield included), with
// three butterflies owned the next hatch needs 10.
struct Finish {
    int gain = 0;
    int held = 0;
    bool guideSeen = true;
};

class FinishEntranceControllerTest : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    // The level-complete page after level 40, opened as the level's end opens it.
    MainPlayFinishPage* Open(const Finish& finish, engine::DateTime now = Saturday) {
        game.reset();
        game = std::make_unique<InProcessGame>(now);
        if (!game->ReachHome([&](StoreRoot& root) {
                root.Play->LevelIndex = 41;
                root.Butterfly->ButterFlyHatchList = {0, 4, 7};
                root.Butterfly->ButterFlyStarRatings = {{0, 1}, {4, 2}, {7, 3}};
                root.Butterfly->UnhatchedChrysalisCount = finish.held;
                root.Butterfly->LevelChrysalisCount = finish.gain;
                root.Butterfly->IsShowHatchGuide = finish.guideSeen;
            }))
            return nullptr;
        DataMgr::Inst->CommonDataMgr->SetCurrentGameScr(GameScr::PlayFinish);
        DataMgr::Inst->MainPlayDataMgr->StageData.SetLevel(41);
        UIMgr::Inst->OpenPage(UIType::MainPlayFinish);
        game->Frame();
        page = UIMgr::Inst->GetPage<MainPlayFinishPage>(UIType::MainPlayFinish, true);
        controller = page ? page->EntranceController() : nullptr;
        return controller ? page : nullptr;
    }
    FinishEntranceInfo* Slot() const { return controller->GetFinishEntranceInfo(FinishEntranceType::Butterfly); }
    // The steps the controller adds to a show sequence of its own, held still.
    engine::SequencePtr StepsAlone() const {
        auto s = engine::Tweens::MakeSequence();
        s->Pause();
        controller->PlayInAnimation(s);
        return s;
    }
    bool Showing() const { return page->EnterSequence() && page->EnterSequence()->IsPlaying(); }
    // Runs until the entrance has held the page's show; false when it never does.
    bool RunToHold() {
        return game->RunUntil([&] { return controller->HoldCount() > 0; }, 60 * 8);
    }

    std::unique_ptr<InProcessGame> game;
    MainPlayFinishPage* page = nullptr;
    FinishEntranceController* controller = nullptr;
};

TEST_F(FinishEntranceControllerTest, OnAClosedDayNoEntranceLoadsAndTheShowGetsNoStepOfIt) {
    ASSERT_TRUE(Open({2, 10, false}, Wednesday));
    ASSERT_NE(Slot(), nullptr) << "the slot is there; its entrance is not";
    EXPECT_EQ(Slot()->Entrance(), nullptr);
    auto s = StepsAlone();
    EXPECT_EQ(s->StepCount(), 1u) << "only the slide-in call, which finds nothing to slide in";
    EXPECT_FLOAT_EQ(s->Duration(false), 0);
    s->Kill();
    ASSERT_TRUE(game->RunUntil([&] { return page->CanClickPage(); }, 60 * 8));
    EXPECT_EQ(controller->HoldCount(), 0);
    EXPECT_FALSE(Slot()->IsShow());
}

// The show waits the entrance's own time and half a second, and goes on by itself.
TEST_F(FinishEntranceControllerTest, WithNothingToHatchTheShowWaitsTheEntrancesTimeAndGoesOn) {
    const struct {
        Finish finish;
        float wait;
        const char* what;
    } cases[] = {
        {{0, 5, false}, 0, "no chrysalis in the level: no wait"},
        {{2, 5, false}, 1.1f + 0.5f, "the bar fills from 3/10 to 5/10"},
        {{2, 12, true}, 1.1f + 0.5f + 0.5f, "the bar was full before, the guide seen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.finish));
        ASSERT_NE(Slot()->Entrance(), nullptr) << "loaded at opening";
        auto s = StepsAlone();
        EXPECT_EQ(s->StepCount(), 2u) << "the slide-in call and the entrance's call, then its wait";
        EXPECT_NEAR(s->Duration(false), c.wait, 1e-4);
        s->Kill();
        ASSERT_TRUE(game->RunUntil([&] { return page->CanClickPage(); }, 60 * 8));
        EXPECT_TRUE(Slot()->IsShow());
        EXPECT_EQ(controller->HoldCount(), 0);
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyHatchGuide));
    }
}

TEST_F(FinishEntranceControllerTest, TheHatchGuidePausesTheShowAndItsCloseRevealsThePageAndPlaysOn) {
    ASSERT_TRUE(Open({2, 10, false}));
    ASSERT_TRUE(RunToHold());
    EXPECT_EQ(controller->HoldCount(), 1);
    EXPECT_TRUE(controller->OnUpdate());
    EXPECT_FALSE(Showing()) << "paused after the count-up";
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ButterflyHatchGuide); }, 240));
    game->Run(2.0f);
    EXPECT_FALSE(page->CanClickPage()) << "still held under the guide";

    auto* guide = UIMgr::Inst->GetPage<ButterflyHatchGuidePage>(UIType::ButterflyHatchGuide, true);
    guide->CloseUI();
    ASSERT_TRUE(game->RunUntil([&] { return page->CanClickPage(); }, 60 * 4)) << "revealed: the show plays on";
    EXPECT_EQ(controller->HoldCount(), 0);
}

TEST_F(FinishEntranceControllerTest, TheGuidesTapOnTheEntranceHoldsTheShowThroughTheNextPageTooSoItNeedsTwoReveals) {
    ASSERT_TRUE(Open({2, 10, false}));
    ASSERT_TRUE(RunToHold());
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ButterflyHatchGuide); }, 240));
    // The tap as the lifted entrance reports it, without the page it opens.
    Messager::Dispatch<>(MessageCmd::ClickButterflyEntrance);
    game->Run(1.0f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyHatchGuide));
    EXPECT_EQ(controller->HoldCount(), 1) << "one hold added, one released by the guide's close";
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(page->CanClickPage());
    // The page the entrance opened closes.
    page->OnReveal();
    EXPECT_EQ(controller->HoldCount(), 0);
    ASSERT_TRUE(game->RunUntil([&] { return page->CanClickPage(); }, 60 * 4));
}

// A reveal with no hold on (a dialog of the top bar closing) leaves the count at 0: the next hold still
// holds until its own release.
TEST_F(FinishEntranceControllerTest, AStrayRevealLeavesTheHoldCountAtZero) {
    for (int strays : {1, 3}) {
        SCOPED_TRACE(strays);
        ASSERT_TRUE(Open({0, 5, true}));
        ASSERT_TRUE(game->RunUntil([&] { return page->CanClickPage(); }, 60 * 8));
        for (int i = 0; i < strays; ++i) page->OnReveal();
        EXPECT_EQ(controller->HoldCount(), 0);
        EXPECT_TRUE(controller->CheckShowNextNextFinishEntrance());

        Messager::Dispatch<>(MessageCmd::AddShowNextEntranceFlag);
        EXPECT_EQ(controller->HoldCount(), 1);
        EXPECT_TRUE(controller->OnUpdate()) << "held while the entrance's page is up";
        Messager::Dispatch<>(MessageCmd::RemoveShowNextEntranceFlag);
        EXPECT_EQ(controller->HoldCount(), 0);
        EXPECT_FALSE(controller->OnUpdate());
    }
}

TEST_F(FinishEntranceControllerTest, TheRefreshesReplayAnAllowedEntranceAndHideOneNoLongerAllowedAndCloseHidesIt) {
    ASSERT_TRUE(Open({0, 5, true}));
    ASSERT_TRUE(game->RunUntil([&] { return page->CanClickPage(); }, 60 * 8));
    ASSERT_TRUE(Slot()->IsShow());
    Messager::Dispatch<>(MessageCmd::RefreshFinishEntrance);
    EXPECT_TRUE(Slot()->IsShow()) << "checked again and slid in again";
    EXPECT_TRUE(Slot()->Entrance()->GetNode()->ActiveSelf());

    AbTestMgr::Inst->IsButterfly = false;
    Messager::Dispatch<FinishEntranceType>(MessageCmd::RefreshOneFinishEntrance, FinishEntranceType::None);
    EXPECT_TRUE(Slot()->IsShow()) << "another kind's refresh leaves it";
    Messager::Dispatch<FinishEntranceType>(MessageCmd::RefreshOneFinishEntrance, FinishEntranceType::Butterfly);
    EXPECT_FALSE(Slot()->IsShow());
    EXPECT_FALSE(Slot()->Entrance()->GetNode()->ActiveSelf());

    AbTestMgr::Inst->IsButterfly = true;
    Messager::Dispatch<FinishEntranceType>(MessageCmd::RefreshOneFinishEntrance, FinishEntranceType::Butterfly);
    EXPECT_TRUE(Slot()->IsShow());
    page->CloseUI();
    EXPECT_FALSE(Slot()->IsShow()) << "the page's close hides its entrances";
}

}  // namespace
}  // namespace game::test
