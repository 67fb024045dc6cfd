// The journey guide in the whole game: a journey-group player's first home of the week has the puppy speak its
// journey line and the guide lift the bottom bar's journey tab with a hand above it. The tab opens the map; a tap
// beside it only closes the guide, and the puppy's reward checks take their turn again. Shown once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"
#include "journey/JourneyDataMgr.h"
#include "journey/pages/JourneyGuidePage.h"
#include "meta/home/HomeBehaviourItem.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/HomePage.h"
#include "ui/bindings/JourneyGuideUI.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"

using namespace game;

using engine::DateTime;
using game::test::InProcessGame;

namespace {

constexpr const char* kJourneyTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem";
constexpr const char* kHomeTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/HomeBtnItem";

// What the guide told the home page each time it closed.
std::vector<bool> gClosed;
void OnClosed(bool isClickJourneyTab) {
    gClosed.push_back(isClickJourneyTab);
}

JourneyGuidePage* Guide() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyGuidePage>(UIType::JourneyGuide, true) : nullptr;
}
HomePage* Home() {
    return UIMgr::Inst->GetPage<HomePage>(UIType::Home, true);
}
ChatBarItem* HomeBubble() {
    return UIMgr::Inst->GetBackgroundPage()->Puppy()->chatBarItem;
}
bool OneOf(const std::string& text, const std::string& stem, int n) {
    for (int i = 1; i <= n; ++i)
        if (!text.empty() && text == LocaleMgr::TranslateFromLocaleKey(stem + std::to_string(i))) return true;
    return false;
}

class JourneyGuideE2E : public ::testing::Test {
protected:
    void TearDown() override {
        Messager::Remove(MessageCmd::OnJourneyGuideClose, &OnClosed);
        game.reset();
    }
    // A returning player past main level 19 in the journey group, inside the week, who has not seen the guide;
    // `lastReward` when the puppy's half-daily reward last fell due.
    void Boot(DateTime now, DateTime lastReward, bool journeyGroup = true, const std::string& saveDir = "") {
        game = std::make_unique<InProcessGame>(now, nullptr, saveDir);
        gClosed.clear();
        ASSERT_TRUE(game->ReachHome([&](StoreRoot& root) {
            // The game's bus is up by now; the guide's word to the home page is heard here too.
            Messager::Add(MessageCmd::OnJourneyGuideClose, &OnClosed);
            root.Play->LevelIndex = 25;
            root.Play->HasShowNewbieLast = true;
            root.Journey->IsJourneyUnlock = journeyGroup;
            root.Journey->AlreadyShownNewbieGuide = false;
            root.PuppyReward->TimeOfLastEnterHomePage = lastReward;
        }));
    }
    engine::Node* Find(const char* path) const { return game->player->GetScene().FindActive(path); }

    std::unique_ptr<InProcessGame> game;
};

const DateTime kMorning = DateTime::FromParts(2026, 4, 10, 10, 0, 0);

TEST_F(JourneyGuideE2E, TheFirstHomeOfTheWeekPointsAtTheJourneyTabWhichOpensTheMap) {
    Boot(kMorning, kMorning.AddHours(-1));
    ASSERT_TRUE(DataMgr::Inst->JourneyDataMgr->IsOpen);
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::JourneyGuide); }, 120));
    game->Run(0.6f);  // the puppy's line has scaled in

    // The puppy speaks its journey line, not a welcome; the guide is recorded before it is seen through.
    ASSERT_TRUE(HomeBubble()->IsShown());
    EXPECT_EQ(HomeBubble()->Text(), LocaleMgr::TranslateFromLocaleKey("Journey_Guide_Content"));
    EXPECT_TRUE(StoreRoot::Inst->Journey->AlreadyShownNewbieGuide);

    // The tab is lifted between the dimming and the hand, tappable, and the hand stands just above it.
    JourneyGuidePage* guide = Guide();
    engine::Node* tab = Find(kJourneyTab);
    ASSERT_TRUE(tab);
    EXPECT_EQ(guide->LiftedTab(), tab);
    auto* tabCanvas = tab->GetComponent<engine::Canvas>();
    ASSERT_TRUE(tabCanvas);
    EXPECT_TRUE(tabCanvas->overrideSorting);
    const int pageOrder = guide->BaseUI->Canvas->sortingOrder;
    EXPECT_EQ(tabCanvas->sortingOrder, pageOrder + 5 + 3);
    EXPECT_EQ(guide->UI()->OtherCanvas->sortingOrder, pageOrder + 5 + 4);
    EXPECT_TRUE(tab->GetComponent<engine::GraphicRaycaster>());
    // Over the dimming it reads as the lit tab: its own face and lit label, though Home keeps the focus.
    auto* item = tab->GetComponent<HomeBehaviourItem>();
    ASSERT_TRUE(item && item->selectedBg && item->selectedText && item->unselectedText);
    EXPECT_TRUE(item->selectedBg->GetNode()->ActiveInHierarchy()) << "the tab's face is lifted with it";
    EXPECT_TRUE(item->selectedText->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(item->unselectedText->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(item->IsFocus());
    EXPECT_TRUE(Find(kHomeTab)->GetComponent<HomeBehaviourItem>()->IsFocus());
    engine::Node* hand = guide->UI()->HandGo;
    const engine::Vec2 handAt = hand->Parent()->InverseTransformPoint(hand->Position().xy());
    const engine::Vec2 tabAt = hand->Parent()->InverseTransformPoint(tab->Position().xy());
    EXPECT_NEAR(handAt.x, tabAt.x, 2);
    EXPECT_NEAR(handAt.y - tabAt.y, JourneyGuidePage::HandAboveTab, 2);
    // On screen the fingertip (the hand's pivot) is over the tab's middle, a little above its centre.
    engine::UISystem& ui = engine::UISystem::Of(*game->player);
    const engine::Vec2 tip = ui.WorldToScreen(hand->Position().xy());
    const auto tabScreen = ui.ScreenCentreOf(tab);
    ASSERT_TRUE(tabScreen);
    EXPECT_NEAR(tip.x, tabScreen->x, 3) << "the hand points at the tab";

    // The tab itself takes the tap through the guide: the map opens and the guide says so.
    ASSERT_TRUE(game->Click(tab));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Journey); }, 300));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::JourneyGuide));
    EXPECT_EQ(gClosed, std::vector<bool>{true});
    // Lowered: the tab draws with the bar again.
    EXPECT_FALSE(tab->GetComponent<engine::Canvas>());
    EXPECT_FALSE(tab->GetComponent<engine::GraphicRaycaster>());
    EXPECT_FALSE(guide->LiftedTab());
    EXPECT_FALSE(item->IsShownLit());
    EXPECT_TRUE(item->IsFocus() && item->selectedBg->GetNode()->ActiveInHierarchy()) << "lit as the map's tab";

    // Home again in the same week: the guide has been shown.
    ASSERT_TRUE(game->RunUntil([] { return UIMgr::Inst->InputEnabled(); }, 300));
    ASSERT_TRUE(game->Click(Find(kHomeTab)));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Home); }, 300));
    game->Run(1.5f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::JourneyGuide));
    EXPECT_EQ(gClosed.size(), 1u);
}

TEST_F(JourneyGuideE2E, ATapBesideTheTabClosesTheGuideAndTheRewardCheckResumes) {
    // The puppy's reward is due as well: the guide takes its turn first.
    const DateTime noon = DateTime::FromParts(2026, 4, 10, 12, 5, 0);
    Boot(noon, DateTime::FromParts(2026, 4, 10, 9, 0, 0));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::JourneyGuide); }, 120));
    game->Run(2.5f);
    EXPECT_EQ(HomeBubble()->Text(), LocaleMgr::TranslateFromLocaleKey("Journey_Guide_Content"))
        << "no reward line while the guide is up";
    EXPECT_TRUE(Home()->ShowJourneyGuideDue());

    // The top of the screen, away from the tab: the backdrop takes it.
    const engine::Vec2 beside{game->player->ScreenWidth() / 2.0f, game->player->ScreenHeight() * 0.3f};
    game->Touch(engine::PointerPhase::Down, beside);
    game->Touch(engine::PointerPhase::Up, beside);
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::JourneyGuide); }, 60));
    EXPECT_EQ(gClosed, std::vector<bool>{false});
    EXPECT_TRUE(InProcessGame::Shown(UIType::Home)) << "home stays";
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Journey));
    EXPECT_FALSE(Home()->ShowJourneyGuideDue());
    EXPECT_FALSE(Find(kJourneyTab)->GetComponent<engine::Canvas>());
    // Back in the bar unlit, as Home keeps the focus.
    auto* journeyTab = Find(kJourneyTab)->GetComponent<HomeBehaviourItem>();
    ASSERT_TRUE(journeyTab && journeyTab->selectedBg && journeyTab->unselectedText);
    EXPECT_FALSE(journeyTab->selectedBg->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(journeyTab->unselectedText->GetNode()->ActiveInHierarchy());

    // The next per-second check announces the reward.
    game->Run(2.5f);
    EXPECT_TRUE(OneOf(HomeBubble()->Text(), "Daily_Reward_Dialogue_Content_", 10)) << HomeBubble()->Text();
}

TEST_F(JourneyGuideE2E, AHomeShowNotFromLoadingOpensAStillDueGuideAtItsEnd) {
    Boot(kMorning, kMorning.AddHours(-1));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::JourneyGuide); }, 120));
    ASSERT_TRUE(game->Click(Find(kJourneyTab)));
    ASSERT_TRUE(
        game->RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
    // As if the guide had never been seen: the home page decides again when it opens from the map.
    StoreRoot::Inst->Journey->AlreadyShownNewbieGuide = false;
    ASSERT_TRUE(game->Click(Find(kHomeTab)));
    ASSERT_TRUE(game->RunUntil([] { return UIMgr::Inst->IsOpen(UIType::Home); }, 120));
    EXPECT_NE(Home()->From(), &UIType::Loading);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::JourneyGuide)) << "not before the show has played";
    ASSERT_TRUE(game->RunUntil([] { return UIMgr::Inst->IsOpen(UIType::JourneyGuide); }, 120));
    EXPECT_TRUE(StoreRoot::Inst->Journey->AlreadyShownNewbieGuide);
    EXPECT_EQ(HomeBubble()->Text(), LocaleMgr::TranslateFromLocaleKey("Journey_Guide_Content"));
    EXPECT_EQ(Guide()->LiftedTab(), Find(kJourneyTab));
}

TEST_F(JourneyGuideE2E, WithoutTheBottomBarTheGuideLogsAndCloses) {
    // Outside the journey group the bar never opens: a guide opened anyway has nothing to lift.
    Boot(kMorning, kMorning.AddHours(-1), false);
    ASSERT_FALSE(UIMgr::Inst->IsOpen(UIType::JourneyGuide)) << "not due outside the journey group";
    ASSERT_FALSE(UIMgr::Inst->IsOpen(UIType::HomeNavigation));
    engine::LogCapture log;
    UIMgr::Inst->OpenPage(UIType::JourneyGuide);
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::JourneyGuide); }, 30));
    EXPECT_EQ(log.Count("[JourneyGuidePage]"), 1u);
    EXPECT_EQ(gClosed, std::vector<bool>{false});
    EXPECT_FALSE(Guide()->LiftedTab());
    EXPECT_TRUE(InProcessGame::Shown(UIType::Home));
}

}  // namespace
