// A player past level 30 in the butterfly group, in the whole game headless: the home entrance, the scene
// with the player's own butterflies flying between waypoints, a tap, and Continue into the next level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "core/data/ButterflyDataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/Image.h"
#include "meta/butterfly/ButterflyFly.h"
#include "meta/butterfly/Waypoint.h"
#include "meta/butterfly/WaypointSlots.h"
#include "meta/home/ButterflyHomeEntrance.h"
#include "meta/pages/Butterfly1Page.h"
#include "meta/pages/HomePage.h"
#include "play/main/MainPlayHandler.h"
#include "ui/bindings/Butterfly1UI.h"
#include "ui/bindings/HomeUI.h"

namespace game::test {
namespace {

// 2026-03-14 is a Saturday (open), 2026-03-11 a Wednesday (closed).
const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15, 0, 0);
const engine::DateTime Wednesday = engine::DateTime::FromParts(2026, 3, 11, 10, 0, 0);

// Three chrysalises stay short of the 10 that the next hatch costs with three butterflies owned,
// so no hatching dialog comes up over the scene. The held and last shown counts are equal, which
// leaves the progress bar nothing to count in. Each id in the hatch list needs its entry in the
// star ratings.
void PastLevel30WithButterflies(StoreRoot& root) {
    root.Play->LevelIndex = 35;
    root.Butterfly->ButterFlyHatchList = {0, 4, 7};
    root.Butterfly->ButterFlyStarRatings = {{0, 1}, {4, 2}, {7, 3}};
    root.Butterfly->UnhatchedChrysalisCount = 3;
    root.Butterfly->LastChrysalisProgressCount = 3;
    root.Butterfly->IsShowHelpGuide = true;
}

// Pictures for people to look at, when asked for.
void Shoot(InProcessGame& game, const char* name) {
    // With the variable unset no picture is taken, so ordinary runs write nothing.
    if (const char* dir = std::getenv("WS_SHOT_DIR")) game.Screenshot(std::string(dir) + "/" + name);
}

constexpr const char* EntrancePath =
    "Canvas/Play1/HomeUI/Content/LeftActivityEntrance/EmptyEntrance/ButterflyEntrance/Icon";
// Ends in a slash because each button's own path is appended to it.
constexpr const char* ScenePath = "Canvas/Dialog/Butterfly1UI/Content/Fit/";

// Null stands for every way the entrance can be absent: no UI manager, no home page, no entry for
// it, an entry not shown, or an entrance of another type. Callers run a second of frames after
// reaching home first, so that the entrance has had time to slide in.
ButterflyHomeEntrance* Entrance() {
    auto* home = UIMgr::Inst ? UIMgr::Inst->GetPage<HomePage>(UIType::Home, true) : nullptr;
    HomeEntranceInfo* info =
        home ? home->EntranceController().GetHomeEntranceInfo(HomeEntranceType::Butterfly) : nullptr;
    return info && info->IsShow() ? dynamic_cast<ButterflyHomeEntrance*>(info->Entrance()) : nullptr;
}

// One running game carries all the steps, each starting where the last one ended: the entrance's
// tap opens the scene, the scene's butterflies land, and Continue leaves it for the level.
TEST(ButterflyScene, FromHomeThePlayersButterfliesFlyBetweenWaypointsAndRestAndContinuePlaysOn) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(PastLevel30WithButterflies));
    game.Run(1.0f);
    ButterflyHomeEntrance* entrance = Entrance();
    ASSERT_NE(entrance, nullptr) << "level 35 in the group: the entrance slides in";
    EXPECT_TRUE(entrance->countdownGo->ActiveSelf());
    EXPECT_FALSE(entrance->lockGo->ActiveSelf());
    // Saturday 15:00 to Monday 00:00 is 9 + 24 = 33 hours. The frames already run leave a little
    // less, 1 day and over 8 hours, and the begun hour counts as a whole one, hence 9 and not 8.
    EXPECT_EQ(entrance->time->text, "1d 9h") << "just under 33 hours to Monday 00:00: a day and the ninth hour begun";
    Shoot(game, "butterfly-home-open.png");

    // The paths the README gives scripts.
    engine::Node* icon = game.player->GetScene().FindActive(EntrancePath);
    ASSERT_EQ(icon, entrance->iconUIButton->GetNode());
    ASSERT_TRUE(game.Click(icon));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    auto* scene = UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);
    ASSERT_NE(scene, nullptr);
    // Only the first entry spells out std::pair: it fixes the element type of the list, which the
    // bare braces after it cannot do.
    for (const auto& [path, button] : {std::pair{"CloseBtn", scene->UI()->CloseBtnGo},
                                       {"Buttons/ButtonContinue", scene->UI()->ButtonContinueGo},
                                       {"Buttons/ButtonCollection", scene->UI()->ButtonCollectionGo},
                                       {"Buttons/ButtonSelect", scene->UI()->ButtonSelectGo}})
        EXPECT_EQ(game.player->GetScene().FindActive(std::string(ScenePath) + path), button) << path;
    EXPECT_EQ(scene->From(), ButterflyFrom::Home);
    // Gathered into a set so that the order in which the scene lists its butterflies does not
    // matter.
    std::set<int> shown;
    for (const auto& [id, fly] : scene->ShownButterflies()) shown.insert(id);
    EXPECT_EQ(shown, (std::set<int>{0, 4, 7}));
    EXPECT_FALSE(scene->UI()->CounrdownWrapperGo->ActiveSelf()) << "no opening date while open";

    // They fly: every butterfly heads for a waypoint of its own, and comes to rest there.
    game.Run(1.0f);
    Shoot(game, "butterfly-scene-flying.png");
    // Holds addresses, so two butterflies heading for the same waypoint would count once and leave
    // 2 instead of 3.
    std::set<const Waypoint*> targets;
    for (const auto& [id, fly] : scene->ShownButterflies()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(fly->GetNode()->ActiveInHierarchy());
        ASSERT_NE(fly->CurrentWaypoint(), nullptr);
        targets.insert(fly->CurrentWaypoint());
    }
    EXPECT_EQ(targets.size(), 3u) << "a locked waypoint is left to its butterfly";
    ButterflyFly* first = scene->ShownButterflies().front().second;
    // At 60 frames a second this allows 12 seconds for the flight to end.
    ASSERT_TRUE(game.RunUntil([&] { return !first->IsFlying(); }, 60 * 12));
    // Both positions are read before any further frame runs, while the butterfly is still where it
    // landed.
    const engine::Vec3 rest = first->GetNode()->Position();
    const engine::Vec3 target = first->CurrentWaypoint()->GetNode()->Position();
    EXPECT_NEAR(rest.x, target.x, 1e-3);
    EXPECT_NEAR(rest.y, target.y, 1e-3);
    // Resting, a tap sends it on at once.
    ASSERT_TRUE(game.Tap(first->GetNode()));
    EXPECT_TRUE(first->IsFlying());

    ASSERT_TRUE(game.Click(scene->UI()->ButtonContinueGo));
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlay); }, 240)) << "Continue plays on";
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Butterfly1));
    EXPECT_EQ(MainPlayHandler::RandomBox().size(), 2u) << "an open day's level hides two chrysalises";
}

// At both screen heights every resting spot of the scene is a flower or lily drawn in the garden: its blossom
// on the spot, its foot below the garden's horizon (no perch hangs in the sky), and a butterfly resting there
// clear of the scene's buttons, bar and header. The resting butterflies sit on them.
class ButterflyPerches : public ::testing::TestWithParam<int> {};

TEST_P(ButterflyPerches, EveryRestingSpotIsAFlowerOnTheGroundClearOfTheScenesControls) {
    // The garden picture's horizon, in its own pixels from its top: the meadow starts below it everywhere.
    constexpr float kGardenHeight = 2340, kHorizon = 1320;
    // A resting butterfly's half extent on screen (its picture at the resting scale).
    constexpr float kHalfWidth = 51, kHalfHeight = 37;
    // The size is set before the game reaches home, so the pages are opened at the height under
    // test.
    InProcessGame game(Saturday);
    game.player->SetScreenSize(1080, GetParam());
    ASSERT_TRUE(game.ReachHome(PastLevel30WithButterflies));
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    auto* scene = UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);
    ASSERT_NE(scene, nullptr);
    game.Run(0.5f);
    // Screen rectangles here have y growing upwards: yMax is the top edge and yMin the foot.
    auto rect = [&](const engine::Node* n) { return ScreenRectOf(*game.player, n); };
    const Butterfly1UI& ui = *scene->UI();
    auto* slots = ui.WaypointSlotsGo->GetComponent<WaypointSlots>();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->Waypoints().size(), 8u) << "every spot is on screen";
    const engine::Rect garden = rect(ui.BaseTrans->GetNode()->FindChild("Garden"));
    std::vector<engine::Rect> controls;
    for (const engine::Node* n :
         {ui.TitleBgGo, ui.CloseBtnGo, ui.HelpBtnGo, ui.ButterflyTokenContentGo, ui.ButterflyChrysalisProgressGo,
          ui.ButtonCollectionGo, ui.ButtonSelectGo, ui.ButtonContinueGo})
        controls.push_back(rect(n));
    for (const Waypoint* w : slots->Waypoints()) {
        SCOPED_TRACE(w->GetNode()->Name());
        const engine::Node* perch = w->GetNode()->FindChild("Perch");
        ASSERT_NE(perch, nullptr);
        EXPECT_TRUE(perch->ActiveInHierarchy());
        auto* picture = perch->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite, nullptr);
        const engine::Rect spot = rect(w->GetNode());
        const engine::Vec2 at{spot.x + spot.width / 2, spot.y + spot.height / 2};
        const engine::Rect flower = rect(perch);
        EXPECT_TRUE(flower.Contains(at)) << "the spot is off its flower";
        // Measures down from the flower's top edge against its width: on a flower 100 wide the
        // spot must lie less than 60 below the top.
        EXPECT_LT(flower.yMax() - at.y, flower.width * 0.6f) << "the spot is not on the blossom at the top";
        // Turns the foot's distance below the garden's top into the picture's own pixels, so one
        // horizon serves both screen heights. With the garden drawn 1920 high, a foot 1200 down
        // gives 1200 / 1920 * 2340 = 1462.5, past 1320 and on the ground; one 1000 down gives
        // 1218.75 and fails.
        const float footFromTop = (garden.yMax() - flower.yMin()) / garden.height * kGardenHeight;
        EXPECT_GE(footFromTop, kHorizon) << "the flower's foot is in the sky";
        // A computed 102 by 74 box around the spot stands in for a butterfly, since three
        // butterflies cannot occupy all eight spots.
        const engine::Rect resting{at.x - kHalfWidth, at.y - kHalfHeight, 2 * kHalfWidth, 2 * kHalfHeight};
        for (const engine::Rect& c : controls)
            EXPECT_FALSE(Overlap(resting, c)) << "a resting butterfly covers a control";
    }
    // The scene's butterflies come to rest on these spots.
    for (const auto& [id, fly] : scene->ShownButterflies()) {
        SCOPED_TRACE(id);
        // The pointer is copied into f because a structured binding cannot portably be captured by
        // reference. Each butterfly is measured right after its own landing, before the wait for
        // the next one runs more frames.
        ASSERT_TRUE(game.RunUntil([&, f = fly] { return !f->IsFlying(); }, 60 * 12));
        ASSERT_NE(fly->CurrentWaypoint(), nullptr);
        const engine::Rect spot = rect(fly->CurrentWaypoint()->GetNode());
        const engine::Rect body = rect(fly->GetNode());
        EXPECT_NEAR(body.x + body.width / 2, spot.x + spot.width / 2, 1);
        EXPECT_NEAR(body.y + body.height / 2, spot.y + spot.height / 2, 1);
    }
}

// Each height becomes a test of its own, with the width fixed at 1080.
INSTANTIATE_TEST_SUITE_P(Heights, ButterflyPerches, ::testing::Values(1920, 2340));

TEST(ButterflyScene, OnAClosedDayTheEntranceShowsItsLockAndTheSceneItsOpeningDate) {
    InProcessGame game(Wednesday);
    ASSERT_TRUE(game.ReachHome(PastLevel30WithButterflies));
    game.Run(1.0f);
    ButterflyHomeEntrance* entrance = Entrance();
    ASSERT_NE(entrance, nullptr) << "shown on closed days too";
    EXPECT_TRUE(entrance->lockGo->ActiveSelf());
    EXPECT_FALSE(entrance->countdownGo->ActiveSelf());
    // The Friday two days after this Wednesday.
    EXPECT_EQ(entrance->date->text, "Mar 13");
    Shoot(game, "butterfly-home-locked.png");

    ASSERT_TRUE(game.Click(entrance->iconUIButton->GetNode()));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    auto* scene = UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);
    EXPECT_TRUE(scene->UI()->CounrdownWrapperGo->ActiveSelf());
    EXPECT_EQ(scene->ShownButterflies().size(), 3u);
    ASSERT_TRUE(game.Click(scene->UI()->ButtonContinueGo));
    // A fixed wait, because there is no event to wait for when the level is expected not to open.
    game.Run(1.0f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Butterfly1));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::MainPlay)) << "closed: Continue only closes";

    auto* home = UIMgr::Inst->GetPage<HomePage>(UIType::Home, true);
    // The home page's own play button still starts a level on a closed day; only the chrysalises
    // are left out.
    ASSERT_TRUE(game.Click(home->UI()->PlayGo));
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlay); }, 240));
    EXPECT_TRUE(MainPlayHandler::RandomBox().empty()) << "no chrysalis on a closed day";
}

// The upper edge of the levels without an entrance. The day is an open one, so the level alone
// accounts for the absence.
TEST(ButterflyScene, ALevelThirtyPlayerHasNoEntrance) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) { root.Play->LevelIndex = 30; }));
    game.Run(1.0f);
    EXPECT_EQ(Entrance(), nullptr);
}

}  // namespace
}  // namespace game::test
