// The grid and paged lists on top of the recycling list: grid geometry, the index a drag points at, the
// padded bottom edge, page flips and the glide, and that owners only ever see indices of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/ui/framework/LoopViewScene.h"
#include "ui/widgets/InfoLoopView.h"
#include "ui/widgets/InfoLoopViewH.h"
#include "ui/widgets/UIVerticalArrangeLoopView.h"

namespace game {
namespace {

using engine::PointerPhase;
using engine::Vec2;
using test::LoopViewScene;

// Three to a row, pitch 100 (90 high, 10 apart), in a 640 × 500 viewport.
struct ArrangeGrid {
    // The callbacks given to the list hold a pointer to this object and write into the vectors
    // below, so a grid has to stay where it was built for as long as its scene runs.
    LoopViewScene scene{{640, 500}};
    UIVerticalArrangeLoopView* list = nullptr;
    std::vector<int> created, reported;
    std::vector<LoopViewDragState> states;

    explicit ArrangeGrid(int total, int index = 0, float bottomPadding = 0) {
        list = scene.AddList<UIVerticalArrangeLoopView>({200, 90}, 10);
        // Three columns with 20 between them: 3 × 200 + 2 × 20 = 640, exactly the viewport's
        // width. This comes before Initialize so that the first cells are already laid out in
        // rows.
        list->SetParameter(3, 20, bottomPadding);
        list->SetDragStateChangeCallback([this](LoopViewDragState s) { states.push_back(s); });
        auto create = scene.Create({200, 90});
        // The scene's factory is copied into the callback, since the list goes on creating cells
        // after the constructor has returned.
        list->Initialize(
            total, index,
            [this, create](int i) {
                created.push_back(i);
                return create(i);
            },
            scene.Delete(), scene.Update(), [this](int i, bool) { reported.push_back(i); });
    }
    // The scroll offset: 0 with the first row at the top, growing by 100 for each row scrolled
    // past.
    float Y() const { return scene.content->anchoredPosition().y; }
    // The indices the owner can see now, in window order.
    std::vector<int> Shown() const {
        // Cells that are switched off still have an entry in the window, so they are left out
        // here.
        std::vector<int> out;
        for (const auto& e : list->Items())
            if (e->Item.Obj()->ActiveSelf()) out.push_back(e->Index);
        return out;
    }
};

TEST(InfoLoopViewsTest, TheGridCentresItsRowsAndStopsTheContentAtItsEnd) {
    ArrangeGrid small(10);
    // Ten items fill four rows, the last one only in part, and a partial row counts in full: 4 ×
    // 100 = 400.
    EXPECT_FLOAT_EQ(small.scene.content->sizeDelta().y, 400);
    small.list->SetCurIndex(7);
    EXPECT_FLOAT_EQ(small.Y(), 0);  // 400 of content in a 500 view: every index rests at the top

    ArrangeGrid grid(30);
    EXPECT_FLOAT_EQ(grid.scene.content->sizeDelta().y, 1000);
    // Index 13 is in row 13 / 3 = 4, so the offset is 400. Index 29 is in row 9, but 900 is cut to
    // 1000 - 500 = 500, where the content ends. A negative index counts as 0.
    grid.list->SetCurIndex(13);
    EXPECT_FLOAT_EQ(grid.Y(), 400);
    grid.list->SetCurIndex(29);
    EXPECT_FLOAT_EQ(grid.Y(), 500);
    grid.list->SetCurIndex(-4);
    EXPECT_FLOAT_EQ(grid.Y(), 0);
    EXPECT_EQ(grid.list->IndexOfMoveTo(), 0);
    for (const auto& e : grid.list->Items()) {
        const Vec2 p = e->ObjRectTrans->anchoredPosition();
        // The cell centres sit at -220, 0 and 220, one pitch of 200 + 20 apart. Vertically a cell
        // hangs 45, half its height, below the top of its row.
        EXPECT_FLOAT_EQ(p.x, -220.0f + 220 * (e->Index % 3)) << e->Index;
        EXPECT_FLOAT_EQ(p.y, -100.0f * (e->Index / 3) - 45) << e->Index;
    }
}

TEST(InfoLoopViewsTest, OwnersOnlySeeIndicesOfTheList) {
    struct Case {
        int total, index;
    } cases[] = {{30, 0}, {30, 13}, {30, 29}, {30, 28}, {2, 1}, {4, 3}, {1, 0}, {7, 6}};
    for (const Case& c : cases) {
        ArrangeGrid grid(c.total, c.index);
        grid.list->SetCurIndex(c.total - 1);
        grid.list->SetCurIndex(c.index);
        for (int flick = 0; flick < 3; ++flick) {
            grid.scene.Drag({0, -200}, {0, 200}, 5);
            grid.scene.Frames(30);
        }
        grid.scene.Drag({0, 200}, {0, -200}, 5);
        grid.scene.Frames(30);
        auto inList = [&](int i) { return i >= 0 && i < c.total; };
        for (int i : grid.created) EXPECT_TRUE(inList(i)) << c.total << " " << c.index << " created " << i;
        for (int i : grid.scene.updates) EXPECT_TRUE(inList(i)) << c.total << " " << c.index << " updated " << i;
        for (int i : grid.reported) EXPECT_TRUE(inList(i)) << c.total << " " << c.index << " reported " << i;
        // What shows is each index once, in order.
        std::vector<int> shown = grid.Shown();
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        // Sorting alone would let two equal neighbours through; the set catches an index shown
        // twice.
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size()) << c.total << " " << c.index;
    }
}

TEST(InfoLoopViewsTest, ScrollingTheGridRefillsEveryRowItPasses) {
    ArrangeGrid grid(300);
    for (int flick = 0; flick < 8; ++flick) {
        grid.scene.Drag({0, -200}, {0, 200}, 5);
        grid.scene.Frames(20);
    }
    std::vector<int> shown = grid.Shown();
    ASSERT_FALSE(shown.empty());
    // The rows under the viewport are all there: from the row at the top edge down past the bottom edge.
    const int topRow = static_cast<int>(grid.Y() / 100);
    EXPECT_LE(shown.front(), topRow * 3);
    // Five rows of 100 fit in the 500 high view, which is 15 cells, so the last one shown is at
    // least topRow × 3 + 14.
    EXPECT_GE(shown.back(), topRow * 3 + 14);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);
}

TEST(InfoLoopViewsTest, ADragEndReportsWholeRowsAheadAndTheDragStates) {
    struct Case {
        float move;
        int expect;
    } cases[] = {{250, 12}, {80, 0}, {150, 6}};
    // A move of 250 leaves row 2 at the top edge and has passed two whole rows, so it aims at row
    // 4, index 12. With 80 both counts are 0. With 150 it is row 1 plus one row, index 6.
    for (const Case& c : cases) {
        ArrangeGrid grid(30);
        // The drag begins past the press threshold; from there the content moves `move`.
        grid.scene.Push(PointerPhase::Down, {0, -200});
        // These first 20 units only start the drag and do not move the content, which is why the
        // offset afterwards equals the second move alone.
        grid.scene.Push(PointerPhase::Move, {0, -180});
        grid.scene.Push(PointerPhase::Move, {0, -180 + c.move});
        EXPECT_NEAR(grid.Y(), c.move, 0.01);
        grid.scene.Push(PointerPhase::Up, {0, -180 + c.move});
        // The index under the top edge, moved on by the whole rows of the drag.
        EXPECT_EQ(grid.reported, (std::vector<int>{c.expect})) << c.move;
        EXPECT_EQ(grid.list->IndexOfMoveTo(), c.expect);
        EXPECT_EQ(grid.states,
                  (std::vector<LoopViewDragState>{LoopViewDragState::DragBegin, LoopViewDragState::DragEnd}));
    }
}

TEST(InfoLoopViewsTest, MoveToIndexOnlyReports) {
    ArrangeGrid grid(30);
    grid.list->MoveToIndex(13);
    grid.list->MoveToIndex(13);
    // The next index follows the last target, 13, and not what is on screen, and it is one item
    // further rather than one row. The repeated 13 before it reports nothing, and 99 is cut to the
    // last index, 29.
    grid.list->MoveToNext();
    grid.list->MoveToIndex(99);
    EXPECT_EQ(grid.reported, (std::vector<int>{13, 14, 29}));
    // Row 9 would be at 900, so the target is the end of the content, 500. It is only recorded:
    // after 60 frames the list has still not moved.
    EXPECT_EQ(grid.list->TargetOfMoveTo(), Vec2(0, 500));
    grid.scene.Frames(60);
    EXPECT_FLOAT_EQ(grid.Y(), 0);
}

TEST(InfoLoopViewsTest, BeforeTheFirstDragTheGridStaysPutAfterItSpringsBackToItsPaddedEnd) {
    ArrangeGrid grid(30, 0, 150);
    // This is 200 above the top, a place the list would be pulled back from once a drag has begun.
    grid.list->SetContentAnchoredPosition({0, -200});
    grid.scene.Frames(60);
    EXPECT_FLOAT_EQ(grid.Y(), -200);  // nothing moves it until a drag has begun

    grid.list->SetContentAnchoredPosition({0, 0});
    grid.scene.Drag({0, -200}, {0, 220}, 6);
    grid.scene.Frames(180);
    EXPECT_NEAR(grid.Y(), 650, 0.01);  // 1000 of content, 500 of view, 150 of padding
    // The reset brings back the state before the first drag. That is why 900, well past the padded
    // end of 650, is left alone.
    grid.list->ResetLoopView();
    grid.list->SetContentAnchoredPosition({0, 900});
    grid.scene.Frames(30);
    EXPECT_FLOAT_EQ(grid.Y(), 900);
}

// Pages 300 wide in a 300-wide view; the content hangs from the left edge.
struct Pager {
    LoopViewScene scene{{300, 400}, {0, 0.5f}, {0, 0}, {0, 1}};
    InfoLoopViewH* list = nullptr;
    std::vector<int> reported, current;

    explicit Pager(int total, int index = 0) {
        list = scene.AddList<InfoLoopViewH>({300, 400});
        list->Initialize(
            total, index, scene.Create({300, 400}), scene.Delete(), scene.Update(),
            [this](int i, bool) { reported.push_back(i); }, [this](int i) { current.push_back(i); });
    }
    // Page i is at rest at -300 × i.
    float X() const { return scene.content->anchoredPosition().x; }
    // The finger moves `by` once the drag has begun, and lifts.
    void Swipe(float by) {
        // The first 20 units start the drag without counting. The rest is one single move, so its
        // length can be compared directly with the flip distance.
        scene.Push(PointerPhase::Down, {100, 0});
        scene.Push(PointerPhase::Move, {80, 0});
        scene.Push(PointerPhase::Move, {80 + by, 0});
        scene.Push(PointerPhase::Up, {80 + by, 0});
    }
};

TEST(InfoLoopViewsTest, APageFlipsPastAThirdOfThePitchAndGlidesThere) {
    struct Case {
        int start;
        float by;
        int expect;
    } cases[] = {{0, -101, 1}, {0, -99, 0}, {3, 101, 2}, {3, 99, 3}, {4, -200, 4}, {0, 150, 0}};
    for (const Case& c : cases) {
        Pager pager(5, c.start);
        pager.list->SetCurIndex(c.start);
        pager.Swipe(c.by);
        // Exactly one report per swipe, also when the page stays the same. Neither Initialize nor
        // SetCurIndex adds one.
        EXPECT_EQ(pager.reported, (std::vector<int>{c.expect})) << c.start << " " << c.by;
        pager.scene.Frames(120);
        // The glide has to end exactly on the page with its speed at zero, not just come close.
        EXPECT_FLOAT_EQ(pager.X(), -300.0f * c.expect) << c.start << " " << c.by;
        EXPECT_EQ(pager.list->Velocity(), Vec2(0, 0));
        EXPECT_EQ(pager.current.back(), c.expect);
        for (int i : pager.scene.updates) EXPECT_TRUE(i >= 0 && i < 5) << i;
    }
}

TEST(InfoLoopViewsTest, MoveToIndexGlidesOnceAndNotAgainForTheSameIndex) {
    Pager pager(6);
    pager.list->MoveToIndex(2);
    // The second call comes while the first glide is still to run; it has the same target and must
    // neither report nor start again.
    pager.list->MoveToIndex(2);
    EXPECT_EQ(pager.reported, (std::vector<int>{2}));
    pager.scene.Frames(120);
    EXPECT_FLOAT_EQ(pager.X(), -600);
    EXPECT_EQ(pager.list->Velocity(), Vec2(0, 0));
    pager.list->MoveToPrevious();
    pager.scene.Frames(120);
    EXPECT_FLOAT_EQ(pager.X(), -300);
    EXPECT_EQ(pager.reported, (std::vector<int>{2, 1}));
}

TEST(InfoLoopViewsTest, TheRowGridRecyclesWithinTheList) {
    LoopViewScene scene({640, 500});
    auto* list = scene.AddList<InfoLoopView>({200, 90}, 10);
    std::vector<int> reported;
    list->Initialize(
        40, 0, scene.Create({200, 90}), scene.Delete(), scene.Update(), [&](int i, bool) { reported.push_back(i); }, -1,
        0, 3);
    // The view holds 500 / 100 = 5 rows, and the extra row covers the one partly scrolled in while
    // cells are recycled.
    EXPECT_EQ(list->ViewItemCount(), 18);  // 3 × (5 rows + 1)
    for (int flick = 0; flick < 6; ++flick) {
        scene.Drag({0, -200}, {0, 200}, 5);
        scene.Frames(30);
    }
    for (int i : scene.updates) EXPECT_TRUE(i >= 0 && i < 40) << i;
    for (int i : reported) EXPECT_TRUE(i >= 0 && i < 40) << i;
    std::vector<int> window = LoopViewScene::Window(*list);
    EXPECT_EQ(std::set<int>(window.begin(), window.end()).size(), window.size());
    // Forty items in threes make 14 rows, so the content is 1400 high and the offset may go up to
    // 900.
    list->SetCurIndex(20);
    EXPECT_FLOAT_EQ(scene.content->anchoredPosition().y, 700);  // 7 rows, within 1400 − 500
}

}  // namespace
}  // namespace game
