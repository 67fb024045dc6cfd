// The home areas: which page and bar open on the way into and out of play, and the tab switch, over the
// page manager with the game's pages (built plainly, without their views).
#include <gtest/gtest.h>

#include "engine/loop/Player.h"
#include "engine/ui/UISystem.h"
#include "journey/JourneyArg.h"
#include "journey/JourneyTestEnv.h"
#include "meta/home/HomeArg.h"
#include "meta/home/HomeViewMgr.h"
#include "meta/pages/HomeNavigationPage.h"
#include "tests/ui/GamePageTestScene.h"
#include "ui/shell/UIMgr.h"

namespace game::testing {
namespace {

class HomeViewMgrTest : public JourneyTestEnv {
protected:
    void SetUp() override {
        JourneyTestEnv::SetUp();
        engine::UISystem::Of(player).CreateStandardScene();
        // The pages stand in as small views: these tests run without the bundles.
        ui = test::TestGameUIMgr::Make(player.GetScene());
        // Records which page Home was opened from. The entries are addresses of the UIType
        // constants, so comparing pointers is enough to tell the pages apart.
        Messager::Add(MessageCmd::OnShowHome,
                      Action<const UIType*>([this](const UIType* from) { homeShows.push_back(from); }));
    }
    void TearDown() override {
        ui->Release();
        JourneyTestEnv::TearDown();
    }
    HomeViewMgr& Homes() { return *data->HomeViewMgr; }
    GameScr Screen() const { return data->CommonDataMgr->CurrentGameScr; }
    // Gives null while the bar has not been made, which the tests use to tell a bar that never
    // existed from a closed one.
    HomeNavigationPage* Bar() { return ui->GetPage<HomeNavigationPage>(UIType::HomeNavigation, true); }
    // Time passes only through these frames. Closing a page takes some of it, so the tests run 90
    // frames, 1.5 s, before they expect a page to be gone.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame(1 / 60.0f);
    }

    engine::Player player;
    UIMgr* ui = nullptr;
    std::vector<const UIType*> homeShows;
};

TEST_F(HomeViewMgrTest, BackFromAMainLevelWithTheJourneyClosedOpensHomeWithoutTheBar) {
    MakeData(25);
    Homes().GameExit(HomeType::Home, std::make_shared<HomeArg>(UIType::MainPlay));
    EXPECT_EQ(Homes().CurrentType(), HomeType::Home);
    EXPECT_TRUE(ui->IsOpen(UIType::Home));
    EXPECT_EQ(Bar(), nullptr) << "looking the bar up never made it";
    EXPECT_EQ(Screen(), GameScr::Home);
    EXPECT_EQ(homeShows, std::vector<const UIType*>{&UIType::MainPlay});
}

TEST_F(HomeViewMgrTest, ALevelThatOpenedTheWeekBringsTheBarOnTheWayHome) {
    MakeData(25);
    ASSERT_FALSE(Journey().IsOpen);
    // The level just played unlocked the journey; its first week opens at the next check.
    StoreRoot::Inst->Journey->IsJourneyUnlock = true;
    // Leaving the level runs the journey check itself: the week was closed just above and is open
    // after this call, and the bar comes with it.
    Homes().GameExit(HomeType::Home, nullptr);
    EXPECT_TRUE(Journey().IsOpen);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(ui->IsOpen(UIType::HomeNavigation));
    EXPECT_EQ(Bar()->CurrentType(), HomeType::Home);
    EXPECT_EQ(homeShows, std::vector<const UIType*>{&UIType::MainPlay}) << "no argument counts as main play";
}

TEST_F(HomeViewMgrTest, TabsSwapTheAreasAndTheSameAreaOnlySetsTheScreenAgain) {
    MakeJourney(1);
    Journey().CheckIsOpen();
    Homes().TryOpenHomeNavigation();
    Homes().OpenHome(HomeType::Home, std::make_shared<HomeArg>(UIType::Loading));
    Frames(90);
    // The area, the screen and the bar's tab change during the call, so they are checked at once.
    // The old page is only gone after the frames that follow.
    Homes().OpenHome(HomeType::Journey);
    EXPECT_EQ(Homes().CurrentType(), HomeType::Journey);
    EXPECT_EQ(Screen(), GameScr::Journey);
    EXPECT_TRUE(ui->IsOpen(UIType::Journey));
    EXPECT_EQ(Bar()->CurrentType(), HomeType::Journey);
    Frames(90);
    EXPECT_FALSE(ui->IsOpen(UIType::Home));

    Homes().OpenHome(HomeType::Home);
    Frames(90);
    // One show from the first opening and one from the return out of the journey.
    ASSERT_EQ(homeShows.size(), 2u);
    // Setting another screen by hand makes the repeated call visible: the screen goes back to Home
    // although no page is shown again.
    data->CommonDataMgr->SetCurrentGameScr(GameScr::Play);
    Homes().OpenHome(HomeType::Home);
    EXPECT_EQ(Screen(), GameScr::Home);
    EXPECT_EQ(homeShows.size(), 2u) << "the open page is not opened again";
    // None is ignored as a target here, and the current area stays as it was. GameEnter is what
    // sets the area to None.
    Homes().OpenHome(HomeType::None);
    EXPECT_EQ(Homes().CurrentType(), HomeType::Home);
}

TEST_F(HomeViewMgrTest, EnteringPlayClosesTheAreaAndTheBarOnceAndLeavingAJourneyLevelReturnsToTheMap) {
    MakeJourney(2);
    Journey().CheckIsOpen();
    Homes().TryOpenHomeNavigation();
    Homes().OpenHome(HomeType::Journey);
    Frames(90);
    Homes().GameEnter();
    // The area is cleared at once, before the pages have finished closing.
    EXPECT_EQ(Homes().CurrentType(), HomeType::None);
    Frames(90);
    EXPECT_FALSE(ui->IsOpen(UIType::Journey));
    EXPECT_FALSE(ui->IsOpen(UIType::HomeNavigation));
    Homes().GameEnter();  // a second time changes nothing
    EXPECT_EQ(Homes().CurrentType(), HomeType::None);

    auto finished = std::make_shared<JourneyArg>();
    finished->IsFinishLevel = true;
    // Leaving a level brings back both things GameEnter closed, the area's page and the bar, with
    // the bar on the matching tab.
    Homes().GameExit(HomeType::Journey, finished);
    EXPECT_EQ(Homes().CurrentType(), HomeType::Journey);
    EXPECT_TRUE(ui->IsOpen(UIType::Journey));
    EXPECT_TRUE(ui->IsOpen(UIType::HomeNavigation));
    EXPECT_EQ(Bar()->CurrentType(), HomeType::Journey);
    EXPECT_EQ(Screen(), GameScr::Journey);
}

}  // namespace
}  // namespace game::testing
