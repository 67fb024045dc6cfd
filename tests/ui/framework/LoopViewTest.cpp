// The recycling list: its window, its geometry, recycling on jumps and scrolls, and the scroll physics
// (rubber band, spring back, inertia) under scripted drags at fixed frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/D.h"
#include "engine/base/Log.h"
#include "tests/ui/framework/LoopViewScene.h"
#include "ui/framework/HorizontalLoopView.h"
#include "ui/framework/VerticalLoopView.h"

namespace game {
namespace {

using engine::Vec2;
using test::LoopViewScene;

// Gives each test a fresh scene with a 600 by 1000 viewport and items 100 high. With no spacing,
// ten rows fill the view and the derived window is 11 items, the count that many expectations
// below rest on.
struct LoopViewTest : ::testing::Test {
    LoopViewScene scene;
    const Vec2 item{600, 100};

    // A viewCount of -1 leaves the window size to the list, which makes it 11 here. Tests that
    // count updates or deletions pass 4 or 5 to keep the numbers small.
    VerticalLoopView* Vertical(int total, int index = 0, int viewCount = -1) {
        auto* list = scene.AddList<VerticalLoopView>(item);
        list->Initialize(total, index, scene.Create(item), scene.Delete(), scene.Update(), viewCount);
        return list;
    }
    // Grows as the list scrolls forwards: with index i at the top edge it is 100 * i, and it goes
    // negative when the list is pulled down past its start.
    float ContentY() const { return scene.content->anchoredPosition().y; }
};

TEST_F(LoopViewTest, TheWindowIsThePitchesThatFitPlusOneWhenRoundingAddedLittle) {
    struct Case {
        float pitches;
        // The fraction decides the extra item: 3.2 pitches need 4 objects, while 3.5 and 4.0 both
        // get 5.
        int expect;
    } cases[] = {{3.2f, 4}, {3.5f, 5}, {4.0f, 5}, {10.0f, 11}};
    for (const Case& c : cases) {
        // The pitch is 150 of item plus 50 of space, so a viewport of pitches * 200 holds exactly
        // that many; 3.2 gives a width of 640.
        LoopViewScene s({c.pitches * 200, 300});
        auto* list = s.AddList<HorizontalLoopView>({150, 300}, 50);
        list->Initialize(100, 0, s.Create({150, 300}), s.Delete(), s.Update());
        EXPECT_EQ(list->ViewItemCount(), c.expect) << c.pitches;
        EXPECT_EQ(s.created, c.expect) << c.pitches;
    }
    // Never more objects than items, so nothing recycles in a short list.
    LoopViewScene shortList({600, 550});
    auto* list = shortList.AddList<VerticalLoopView>(item);
    list->Initialize(3, 0, shortList.Create(item), shortList.Delete(), shortList.Update());
    EXPECT_EQ(list->ViewItemCount(), 3);
    shortList.Drag({0, -200}, {0, 200}, 6);
    shortList.Frames(60);
    // The only updates are the three from Initialize, so dragging back and forth refilled no slot.
    EXPECT_EQ(shortList.updates, (std::vector<int>{0, 1, 2}));
}

TEST_F(LoopViewTest, TheStartIndexIsClampedToTheList) {
    struct Case {
        // The last valid start is 1000 - 11 = 989, so that a full window still ends on item 999;
        // 995 and 5000 both fall back to it.
        int index, first;
    } cases[] = {{-5, 0}, {0, 0}, {500, 500}, {995, 989}, {5000, 989}};
    for (const Case& c : cases) {
        LoopViewScene s;
        auto* list = s.AddList<VerticalLoopView>(item);
        list->Initialize(1000, c.index, s.Create(item), s.Delete(), s.Update());
        EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(c.first, 11)) << c.index;
        // The content is placed by the clamped index, not the requested one: asking for 995 gives
        // 98900.
        EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 100.0f * c.first) << c.index;
    }
}

TEST_F(LoopViewTest, ItemsSitAtTheirPitchBelowTheTopAndTheContentSpansTheList) {
    auto* list = scene.AddList<VerticalLoopView>(item, 20);
    list->ItemOffset = 30;
    list->Initialize(50, 0, scene.Create(item), scene.Delete(), scene.Update());
    EXPECT_FLOAT_EQ(scene.content->sizeDelta().y, 120.0f * 50);  // no offset in the vertical size
    // The pitch is 100 + 20. The 50 is half the item's height, as the position is that of its
    // centre, and 30 is the offset: item 2 sits at -240 - 50 - 30 = -320.
    for (const auto& e : list->Items())
        EXPECT_FLOAT_EQ(e->ObjRectTrans->anchoredPosition().y, -120.0f * e->Index - 50 - 30) << e->Index;
    EXPECT_EQ(list->Items()[0]->ObjRectTrans->anchorMin(), Vec2(0.5f, 1));

    LoopViewScene h({1000, 300});
    auto* row = h.AddList<HorizontalLoopView>({200, 300}, 50);
    row->ItemOffset = 40;
    row->Initialize(10, 0, h.Create({200, 300}), h.Delete(), h.Update());
    // Unlike the vertical list, the horizontal one counts the offset in its content size: 40 +
    // 2500 = 2540.
    EXPECT_FLOAT_EQ(h.content->sizeDelta().x, 40 + 250.0f * 10);
    // Offset 40, half the item width 100, then two pitches of 250, which makes 640.
    EXPECT_FLOAT_EQ(row->Items()[2]->ObjRectTrans->anchoredPosition().x, 40 + 100 + 500);
    EXPECT_EQ(row->Items()[0]->ObjRectTrans->anchorMin(), Vec2(0, 0.5f));
}

TEST_F(LoopViewTest, AJumpOfTwentyRunsTwentyUpdatesInOrder) {
    auto* list = Vertical(100, 10, 5);
    // Drops the updates of the initial fill, so that what follows counts the jump alone.
    scene.updates.clear();
    list->SetContentAnchoredPosition({0, 100.0f * 30});
    EXPECT_EQ(scene.updates, LoopViewScene::Range(15, 20));  // 15 .. 34: each freed slot takes the next index
    EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(30, 5));
    EXPECT_EQ(scene.created, 5);
    scene.updates.clear();
    list->SetContentAnchoredPosition({0, 100.0f * 28});
    // Going back from 30 to 28 moves two slots from the tail to the head, one index at a time, so
    // the nearer index 29 is filled before 28.
    EXPECT_EQ(scene.updates, (std::vector<int>{29, 28}));
    EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(28, 5));
}

TEST_F(LoopViewTest, AMoveBelowTheThresholdDoesNothing) {
    auto* list = Vertical(100, 10, 5);
    scene.updates.clear();
    list->SetContentAnchoredPosition({0, 1000.000001f});
    // The list stands at index 10, so y is already 1000, and the x of 40 is dropped because a
    // vertical list moves its content on y only.
    list->SetContentAnchoredPosition({40, 1000});  // the cross axis stays where it is
    EXPECT_TRUE(scene.updates.empty());
    EXPECT_FLOAT_EQ(scene.content->anchoredPosition().x, 0);
}

TEST_F(LoopViewTest, SetCurrentIndexRefillsAndAJumpPastTheEndLandsThreeOn) {
    auto* list = Vertical(100, 0, 5);
    list->SetCurrentIndex(40);
    EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(40, 5));
    EXPECT_FLOAT_EQ(ContentY(), 4000);
    // The whole old window is handed back even though the objects could be recycled in place; the
    // scene's pool then supplies them to the next create calls.
    EXPECT_EQ(scene.deleted, 5);
    list->SetCurrentIndex(99);  // clamped to 95; 95 + 3 < 99, so the content moves on to 98
    EXPECT_FLOAT_EQ(ContentY(), 9800);
    // The window cannot start later than 95, so it stays on the last five items although the
    // content has moved three pitches further.
    EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(95, 5));
}

TEST_F(LoopViewTest, ReInitialisingDeletesTheOldWindowThroughTheNewCallback) {
    auto* list = Vertical(100, 0, 5);
    int newDeletes = 0;
    list->Initialize(
        20, 3, scene.Create(item),
        [&](const LoopViewItem& it) {
            ++newDeletes;
            scene.pool.push_back(it.Obj());
        },
        scene.Update(), 4);
    // All five items of the first window go to the callback given in the second Initialize, which
    // therefore has to accept objects it did not see created.
    EXPECT_EQ(newDeletes, 5);
    EXPECT_EQ(scene.deleted, 0);
    EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(3, 4));
    // Emptying the list here also matters for lifetime: the delete callback refers to the local
    // newDeletes, and a list destroyed with a window would still call it.
    list->DeInitialize();
    EXPECT_EQ(newDeletes, 9);
    EXPECT_TRUE(list->Items().empty());
    list->DeInitialize();  // a second time: nothing
    EXPECT_EQ(newDeletes, 9);
}

// Destroying the list hands its window back through the delete callback, once; a list that was never
// initialised, or was de-initialised before, hands nothing back.
TEST_F(LoopViewTest, DestroyingTheListDeletesItsWindowThroughTheDeleteCallback) {
    struct Case {
        bool init;
        bool deInitFirst;
        int deletesAtDestroy;
    } cases[] = {{true, false, 5}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        LoopViewScene local;
        auto* list = local.AddList<VerticalLoopView>(item);
        if (c.init) list->Initialize(100, 10, local.Create(item), local.Delete(), local.Update(), 5);
        if (c.deInitFirst) list->DeInitialize();
        // Read after DeInitialize, which deletes five items itself, so that the difference holds
        // only what the destruction hands back.
        const int before = local.deleted;
        list->GetNode()->Destroy();
        local.Frame();
        EXPECT_EQ(local.deleted - before, c.deletesAtDestroy) << c.init << c.deInitFirst;
    }
}

TEST_F(LoopViewTest, AThousandItemsScrollThroughASmallWindowOfViews) {
    auto* list = Vertical(1000);
    ASSERT_EQ(list->ViewItemCount(), 11);
    // Remembers the identity of the first eleven objects; later windows must be made of these same
    // nodes.
    std::set<engine::Node*> objects;
    for (const auto& e : list->Items()) objects.insert(e->Item.Obj());
    // Flick upwards again and again; the list keeps scrolling on its inertia in between.
    for (int flick = 0; flick < 12; ++flick) {
        scene.Drag({0, -400}, {0, 400}, 6);
        scene.Frames(20);
        std::vector<int> window = LoopViewScene::Window(*list);
        EXPECT_EQ(window, LoopViewScene::Range(window.front(), 11));
        for (const auto& e : list->Items()) {
            EXPECT_TRUE(objects.count(e->Item.Obj()));
            EXPECT_FLOAT_EQ(e->ObjRectTrans->anchoredPosition().y, -100.0f * e->Index - 50);
        }
        // The window covers what the viewport shows: the first row under the top edge is in it.
        EXPECT_EQ(window.front(), std::clamp(static_cast<int>(std::floor(ContentY() / 100)), 0, 989));
    }
    EXPECT_GT(ContentY(), 5000);
    EXPECT_EQ(scene.created, 11);
    EXPECT_EQ(scene.deleted, 0);
    // Scrolling only forwards: one refill per index the window's first slot moved on.
    EXPECT_EQ(scene.updates.size(), 11u + static_cast<size_t>(list->Items().front()->Index));
    for (int index : scene.updates) EXPECT_TRUE(index >= 0 && index < 1000) << index;
}

TEST_F(LoopViewTest, AFlickCarriesOnAndComesToRest) {
    auto* list = Vertical(1000, 100);
    const float start = ContentY();
    // The finger stays down so that the dragged distance can be read before inertia adds to it.
    scene.Drag({0, -300}, {0, 300}, 6, false);
    // The content follows the finger from where the drag began (one step past the press).
    EXPECT_NEAR(ContentY() - start, 500, 0.5);
    EXPECT_GT(list->Velocity().y, 1000);
    scene.Push(engine::PointerPhase::Up, {0, 300});
    const float released = ContentY();
    scene.Frames(30);
    EXPECT_GT(ContentY(), released + 300);
    float previous = ContentY();
    int frames = 0;
    // The frame limit turns a list that never comes to rest into a failed expectation instead of
    // an endless loop.
    while (list->Velocity().y != 0 && frames < 2000) {
        scene.Frame();
        EXPECT_GE(ContentY(), previous);
        previous = ContentY();
        ++frames;
    }
    EXPECT_LT(frames, 2000);
    scene.Frames(10);
    EXPECT_FLOAT_EQ(ContentY(), previous);  // at rest: below 1 unit a second snaps to 0
}

TEST_F(LoopViewTest, PulledPastTheTopTheListStretchesLessAndSpringsBack) {
    auto* list = Vertical(1000);
    scene.Drag({0, 300}, {0, -300}, 6, false);  // the drag pulls 500 down past the top
    const float pulled = ContentY();
    EXPECT_LT(pulled, -100);
    EXPECT_GT(pulled, -500);  // the rubber band gives less than the finger moved
    // The finger travels 600, but the first step of 100 only starts the drag, which leaves 500 to
    // feed into the rubber band over a viewport of 1000.
    EXPECT_NEAR(pulled, -LoopView::RubberDelta(500, 1000), 0.5);
    scene.Push(engine::PointerPhase::Up, {0, -300});
    scene.Frames(90);
    EXPECT_NEAR(ContentY(), 0, 0.01);
    EXPECT_EQ(list->Velocity().y, 0);
    EXPECT_EQ(LoopViewScene::Window(*list), LoopViewScene::Range(0, 11));
}

TEST_F(LoopViewTest, PulledPastTheBottomItSpringsBackToTheLastPage) {
    auto* list = Vertical(30, 29);
    const float end = 30 * 100 - 1000;
    // Index 29 is clamped to 30 - 11 = 19. That is one row short of the true end at 2000, since
    // the window is one item longer than the viewport.
    EXPECT_FLOAT_EQ(ContentY(), 100 * 19);
    // Starts the drag exactly at the end, so that all of its movement is overshoot.
    list->SetContentAnchoredPosition({0, end});
    scene.Drag({0, -300}, {0, 300}, 6);
    EXPECT_GT(ContentY(), end + 50);
    scene.Frames(120);
    EXPECT_NEAR(ContentY(), end, 0.01);
    EXPECT_EQ(list->Velocity().y, 0);
}

TEST_F(LoopViewTest, RubberDeltaResistsMoreTheFurtherItIsPulled) {
    EXPECT_FLOAT_EQ(LoopView::RubberDelta(0, 1000), 0);
    // Pulling by a full viewport of 1000 moves the content only about 355, and the next line
    // expects the same amount with the sign reversed.
    EXPECT_NEAR(LoopView::RubberDelta(1000, 1000), 1000 * (1 - 1 / 1.55f), 1e-3);
    EXPECT_NEAR(LoopView::RubberDelta(-1000, 1000), -1000 * (1 - 1 / 1.55f), 1e-3);
    // A viewport of no size yields no stretch rather than a division by zero.
    EXPECT_FLOAT_EQ(LoopView::RubberDelta(50, 0), 0);
}

TEST_F(LoopViewTest, AWeakSpeedMakesTheFlickAlmostStopAtRelease) {
    auto* list = Vertical(1000, 100);
    list->ResetSpeed();
    EXPECT_EQ(list->Speed(), 10);
    // The same drag leaves more than 1000 units a second in the flick test above, where the speed
    // is not reset.
    scene.Drag({0, -300}, {0, 300}, 6);
    EXPECT_LT(list->Velocity().y, 100);  // estimated at a tenth of a frame's share each frame
    // The second argument replaces the speed as well as setting the velocity.
    list->SetVelocity({0, 0}, 0.1f);
    EXPECT_EQ(list->Speed(), 0.1f);
}

TEST_F(LoopViewTest, AListThatIsNotInitialisedIgnoresDrags) {
    auto* list = scene.AddList<VerticalLoopView>(item);
    // Makes the content taller than the viewport, so there is something to scroll and the
    // unchanged position really comes from the missing Initialize.
    scene.content->SetSizeDelta({0, 5000});
    scene.Drag({0, -300}, {0, 300}, 6);
    scene.Frames(10);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FALSE(list->IsActive());
}

TEST_F(LoopViewTest, AListWithoutPitchStaysEmptyAndSaysWhy) {
    engine::LogCapture log;
    // The flag is shared by the whole program, so it is switched on just for this Initialize and
    // off again before the checks.
    D::IsDebug = true;
    // Height 0 and no spacing give a pitch of 0, from which no number of visible items can be
    // worked out.
    auto* list = scene.AddList<VerticalLoopView>({600, 0});
    list->Initialize(100, 0, scene.Create(item), scene.Delete(), scene.Update());
    D::IsDebug = false;
    EXPECT_FALSE(list->IsInit());
    EXPECT_EQ(scene.created, 0);
    EXPECT_TRUE(log.Contains("[LoopView] List has an item pitch of 0")) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace game
