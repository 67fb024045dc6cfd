/*
 * Checks how a butterfly picks its next waypoint and the curve it flies there, and how a page
 * background is scaled to the screen. The fixture builds waypoints at chosen positions and lends
 * the handler a seeded generator, so random choices repeat from run to run. Rules that involve
 * chance are tested by drawing many times and looking at the set or the share of results.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/loop/Player.h"
#include "engine/loop/Random.h"
#include "engine/object/Node.h"
#include "engine/object/Scene.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/Waypoint.h"
#include "meta/butterfly/WaypointSlots.h"
#include "meta/pages/BaseButterflyPage.h"

namespace game {
namespace {

// Waypoints at given world positions, drawn from a seeded generator.
class WaypointSlotsTest : public ::testing::Test {
protected:
    void SetUp() override { ButterflyHandler::RandomSource = &random; }
    void TearDown() override { ButterflyHandler::RandomSource = nullptr; }
    // The waypoints are handed over before InitSlots, which works on that list. Each call makes a
    // new component and points slots at it, so one test can go through several layouts.
    void Make(std::initializer_list<engine::Vec3> points) {
        slots = player.GetScene().CreateNode("WaypointSlots")->AddComponent<WaypointSlots>();
        std::vector<Waypoint*> list;
        for (engine::Vec3 p : points) {
            engine::Node* node = player.GetScene().CreateNode("Waypoint");
            node->SetPosition(p);
            list.push_back(node->AddComponent<Waypoint>());
        }
        slots->SetWaypoints(list);
        slots->InitSlots();
    }

    engine::Player player;
    engine::Random random{3};
    WaypointSlots* slots = nullptr;
};

TEST_F(WaypointSlotsTest, ALockedWaypointIsLeftAloneWhileAFreeOneExists) {
    Make({{1, 1, 0}, {5, 1, 0}, {1, 8, 0}});
    slots->Waypoints()[0]->SetLockState(true);
    slots->Waypoints()[2]->SetLockState(true);
    // The free waypoint comes back all fifty times, although each draw after the first repeats the
    // last one: avoiding repeats gives way when there is no other choice.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(slots->GetNextWaypoint(), slots->Waypoints()[1]);
    // All locked: any of them.
    slots->Waypoints()[1]->SetLockState(true);
    std::set<Waypoint*> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(slots->GetNextWaypoint());
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(WaypointSlotsTest, ARepeatOfTheLastDrawIsDrawnOnceMore) {
    Make({{1, 1, 0}, {5, 1, 0}});
    // With two free waypoints a repeat is redrawn once: it comes back only when the second draw repeats too,
    // about one draw in four, instead of one in two.
    int repeats = 0;
    Waypoint* last = slots->GetNextWaypoint();
    for (int i = 0; i < 400; ++i) {
        Waypoint* next = slots->GetNextWaypoint();
        repeats += next == last;
        last = next;
    }
    // One repeat in four gives about 100 in 400 draws, while a single draw without the second try
    // would give about 200. The limits of 60 and 140 leave room for chance and still tell the two
    // apart.
    EXPECT_GT(repeats, 60);
    EXPECT_LT(repeats, 140);
}

TEST_F(WaypointSlotsTest, NoWaypointOnScreenMeansNoneToFlyTo) {
    Make({});
    EXPECT_EQ(slots->GetNextWaypoint(), nullptr);
}

TEST_F(WaypointSlotsTest, PathsEndOnTheTargetWithTwentyPointsAndBendByDistance) {
    struct Case {
        const char* name;
        engine::Vec3 to;
        bool canBeCubic;
        float flyTime;
    };
    // Flight time grows with distance, at 1.9 units a second: 3.8 takes 2 s and 7.6 takes 4 s. The
    // curve with two control points needs more than 3.8, so the distance of exactly 3.8 must never
    // give one.
    const Case cases[] = {
        {"exactly the minimum distance", {3.8f, 0, 0}, false, 2.0f},
        {"short", {1.9f, 0, 0}, false, 1.0f},
        {"long", {7.6f, 0, 0}, true, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({c.to});
        bool cubic = false, quadratic = false;
        // The kind of curve on a long path is a random choice, so forty paths are made to see both
        // kinds there, and to see that the shorter ones stay quadratic.
        for (int i = 0; i < 40; ++i) {
            Waypoint* chosen = nullptr;
            const auto path = slots->GetBezierPath({0, 0, 0}, slots->Waypoints()[0], [&](Waypoint* w) { chosen = w; });
            ASSERT_EQ(path.size(), 20u);
            EXPECT_EQ(chosen, slots->Waypoints()[0]);
            EXPECT_NEAR(path.back().x, c.to.x, 1e-4);
            EXPECT_NEAR(path.back().y, c.to.y, 1e-4);
            EXPECT_FLOAT_EQ(slots->GetFlyTime(), c.flyTime);
            (slots->LastPathWasCubic() ? cubic : quadratic) = true;
            if (!slots->LastPathWasCubic()) {
                // The quadratic control point stands off the line by the bend, on either side.
                const float off = std::fabs(slots->ControlPoint1().y);
                if (c.to.x < 3.8f)
                    EXPECT_NEAR(off, 0.5f, 1e-4);
                else
                    EXPECT_TRUE(off >= 1.0f - 1e-4 && off <= 1.5f + 1e-4) << off;
            } else {
                EXPECT_LT(slots->ControlPoint1().y * slots->ControlPoint2().y, 0) << "an S: opposite sides";
            }
        }
        EXPECT_TRUE(quadratic);
        EXPECT_EQ(cubic, c.canBeCubic);
    }
}

TEST(ButterflyScenePage, TheBackgroundFitsATallerScreenByTheRatioOfItsScales) {
    // Width scale 1 and height scale 2400 / 1920 = 1.25 give 1.25. In the last case the width is
    // the stretched side, 1440 / 1080 against 1, and the factor is again above 1.
    EXPECT_FLOAT_EQ(BaseButterflyPage::AdapterFactor(1080, 2400, 1080, 1920), 1.25f);
    EXPECT_FLOAT_EQ(BaseButterflyPage::AdapterFactor(1080, 1920, 1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(BaseButterflyPage::AdapterFactor(1440, 1920, 1080, 1920), 1440.0f / 1080.0f);
}

}  // namespace
}  // namespace game
