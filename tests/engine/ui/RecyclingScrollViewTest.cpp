#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {

// A cell that counts its redraws; registered so templates can name it.
class CountingCellView : public RecyclingCellView {
    ENGINE_COMPONENT(CountingCellView)
public:
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};
ENGINE_REGISTER_COMPONENT(CountingCellView);

namespace {

using test::UiTestScene;

std::shared_ptr<Template> CellTemplate(const std::string& name) {
    const std::string text = R"({"format": 1, "root": {"name": ")" + name +
                             R"(", "rect": {"sizeDelta": [600, 100]}, "components": [{"type": "CountingCellView"}]}})";
    std::string error;
    auto t = Template::Parse(text, name + ".prefab", &error);
    EXPECT_TRUE(t) << error;
    return t;
}

// Cells of the given heights; even indexes from template A, odd ones from B.
struct Delegate : IRecyclingScrollDelegate {
    std::vector<float> heights;
    std::shared_ptr<Template> a = CellTemplate("CellA"), b = CellTemplate("CellB");
    std::vector<int> asked;  // data indexes whose view was asked for, in order
    int GetNumberOfCells(RecyclingScrollView&) override { return static_cast<int>(heights.size()); }
    float GetCellViewSize(RecyclingScrollView&, int d) override { return heights[static_cast<size_t>(d)]; }
    RecyclingCellView* GetCellView(RecyclingScrollView& s, int d, int) override {
        asked.push_back(d);
        return s.GetCellView(d % 2 == 0 ? a : b);
    }
};

struct RecyclingScroll : ::testing::Test {
    UiTestScene ui;
    Delegate cells;
    RecyclingScrollView* view = nullptr;
    ScrollRect* scroll = nullptr;

    void SetUp() override {
        ui.player.GetScene().CreateNode("EventSystem")->AddComponent<EventSystem>();
        // A 600-unit viewport that takes touches.
        Node* node = UiTestScene::Img(ui.canvasNode, "Scroller", {0, 0}, {600, 600})->GetNode();
        RectTransform* content = UiTestScene::Rect(node, "Content", {0, 0}, {600, 0});
        scroll = node->AddComponent<ScrollRect>();
        scroll->content = content;
        view = node->AddComponent<RecyclingScrollView>();
        view->Delegate = &cells;
        ui.Ui().RunLayout();
    }
    void Frame() { ui.player.RunFrame(1.0f / 60); }
    std::vector<int> ActiveIndexes() const {
        std::vector<int> out;
        view->ForEachActiveCellView([&](RecyclingCellView& c) { out.push_back(c.dataIndex); });
        return out;
    }
    // Where a cell's top edge sits in the content (0 at the content's top, growing downwards).
    float TopOf(const RecyclingCellView& c) const {
        auto* rt = c.GetNode()->GetComponent<RectTransform>();
        return -(rt->anchoredPosition().y + rt->rect().height * (1 - rt->pivot().y));
    }
};

TEST_F(RecyclingScroll, MakesViewsOnlyForTheVisibleCells) {
    cells.heights = std::vector<float>(20, 250);  // 5000 units; the viewport shows 3 cells at the top
    view->ReloadData(0);
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view->CreatedViewCount(), 3);
    EXPECT_FLOAT_EQ(view->ContentHeight(), 5000);
    EXPECT_FLOAT_EQ(view->ScrollSize(), 4400);
    EXPECT_EQ(view->StartDataIndex(), 0);
    EXPECT_EQ(view->EndDataIndex(), 2);
}

TEST_F(RecyclingScroll, ViewsAreRecycledPerTemplateWhileScrolling) {
    cells.heights = std::vector<float>(40, 250);
    view->ReloadData(0);
    std::map<int, RecyclingCellView*> seen;
    for (float p = 0; p <= view->ScrollSize(); p += 37) {
        view->SetScrollPosition(p);
        view->ForEachActiveCellView([&](RecyclingCellView& c) {
            // A view only ever shows cells of its own template.
            const bool fromA = c.GetNode()->Name().rfind("CellA", 0) == 0;
            EXPECT_EQ(fromA, c.dataIndex % 2 == 0) << c.dataIndex;
            seen[c.dataIndex] = &c;
        });
    }
    EXPECT_EQ(seen.size(), 40u);
    // At most four cells of 250 overlap a 600 viewport, two of each template.
    EXPECT_LE(view->CreatedViewCount(), 4);
    EXPECT_EQ(view->EndDataIndex(), 39);
}

TEST_F(RecyclingScroll, CellsOfTheirOwnHeightsSitOneBelowTheOther) {
    cells.heights = {497, 720, 720, 751};
    view->ReloadData(0);
    EXPECT_FLOAT_EQ(view->ContentHeight(), 2688);
    const float tops[] = {0, 497, 1217, 1937};
    for (int d = 0; d < 4; ++d) EXPECT_FLOAT_EQ(view->CellOffset(d), tops[d]);
    view->SetScrollPosition(view->ScrollSize());
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{3}));
    view->SetScrollPosition(1000);  // 1000 .. 1600: the lower part of 1, the upper part of 2
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{1, 2}));
    for (int d : ActiveIndexes()) {
        RecyclingCellView* c = view->GetActiveCellView(d);
        ASSERT_TRUE(c);
        EXPECT_FLOAT_EQ(TopOf(*c), tops[d]);
        EXPECT_FLOAT_EQ(c->GetNode()->GetComponent<RectTransform>()->rect().height, cells.heights[d]);
    }
}

TEST_F(RecyclingScroll, ReloadMovesToTheFactorOfTheScrollSize) {
    cells.heights = std::vector<float>(10, 200);  // scroll size 1400
    struct Case {
        float factor, position;
        int first, last;
    };
    const Case cases[] = {{0, 0, 0, 2}, {1, 1400, 7, 9}, {0.5f, 700, 3, 6}, {-3, 0, 0, 2}, {7, 1400, 7, 9}};
    for (const Case& c : cases) {
        view->ReloadData(c.factor);
        EXPECT_FLOAT_EQ(view->ScrollPosition(), c.position) << c.factor;
        EXPECT_EQ(view->StartDataIndex(), c.first) << c.factor;
        EXPECT_EQ(view->EndDataIndex(), c.last) << c.factor;
    }
}

TEST_F(RecyclingScroll, ContentShorterThanTheViewportHasNoScrollSize) {
    cells.heights = {100, 100};
    view->ReloadData(1);
    EXPECT_FLOAT_EQ(view->ScrollSize(), 0);
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 0);
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{0, 1}));
    cells.heights.clear();
    view->ReloadData(0);
    EXPECT_EQ(view->StartDataIndex(), -1);
    EXPECT_EQ(view->EndDataIndex(), -1);
    view->JumpToDataIndex(3, 1);  // nothing to jump to
    EXPECT_FALSE(view->IsJumping());
}

TEST_F(RecyclingScroll, JumpAtOnceOrEasedAndClampedToTheScrollSize) {
    cells.heights = std::vector<float>(10, 200);
    view->ReloadData(0);
    view->JumpToDataIndex(4, 0);
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 800);
    view->JumpToDataIndex(9, 0);  // the last cell's top is past the scroll size
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 1400);

    std::vector<float> heard;
    view->onValueChanged.AddListener([&](float p) { heard.push_back(p); });
    view->JumpToDataIndex(0, 1.0f, Ease::InOutCirc);
    EXPECT_TRUE(view->IsJumping());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(view->ScrollPosition(), 0);
    EXPECT_LT(view->ScrollPosition(), 1400);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(view->IsJumping());
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 0);
    EXPECT_EQ(view->StartDataIndex(), 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 0);
    EXPECT_GT(heard.size(), 30u);  // told along the way, not only at the end
}

TEST_F(RecyclingScroll, PaddingLeavesRoomAtBothEndsOfTheScroll) {
    // 10 cells of 200 in a 600 viewport. Each row: the paddings, a reload factor, then what the scroll shows.
    struct Case {
        float top, bottom, factor;
        float content, scrollSize, position;
        int first, last;
        float firstTopInViewport;  // where the first active cell's top sits below the viewport's top
    };
    const Case cases[] = {
        {0, 0, 0, 2000, 1400, 0, 0, 2, 0},
        {250, 0, 0, 2250, 1650, 0, 0, 1, 250},      // the top end shows the room, then cells 0 and 1
        {250, 0, 1, 2250, 1650, 1650, 7, 9, 0},     // the bottom end: the last cell at the viewport's bottom
        {0, 180, 1, 2180, 1580, 1580, 7, 9, -180},  // the last cell ends 180 above the viewport's bottom
        {0, 180, 0, 2180, 1580, 0, 0, 2, 0},
        {250, 180, 0.5f, 2430, 1830, 915, 3, 6, -65},
        {700, 0, 0, 2700, 2100, 0, -1, -1, 0},  // room taller than the viewport: no cell shows at the top
        // Figures that make no room count as none.
        {-50, std::numeric_limits<float>::quiet_NaN(), 1, 2000, 1400, 1400, 7, 9, 0},
        {std::numeric_limits<float>::infinity(), -1, 0, 2000, 1400, 0, 0, 2, 0},
    };
    cells.heights = std::vector<float>(10, 200);
    for (const Case& c : cases) {
        view->SetPadding(c.top, c.bottom);
        view->ReloadData(c.factor);
        const std::string row =
            std::to_string(c.top) + "/" + std::to_string(c.bottom) + " at " + std::to_string(c.factor);
        EXPECT_FLOAT_EQ(view->ContentHeight(), c.content) << row;
        EXPECT_FLOAT_EQ(view->Content()->rect().height, c.content) << row;
        EXPECT_FLOAT_EQ(view->ScrollSize(), c.scrollSize) << row;
        EXPECT_FLOAT_EQ(view->ScrollPosition(), c.position) << row;
        EXPECT_EQ(view->StartDataIndex(), c.first) << row;
        EXPECT_EQ(view->EndDataIndex(), c.last) << row;
        if (c.first < 0) continue;
        EXPECT_FLOAT_EQ(view->CellOffset(0), view->PaddingTop()) << row;
        RecyclingCellView* first = view->GetActiveCellView(c.first);
        ASSERT_TRUE(first) << row;
        EXPECT_FLOAT_EQ(TopOf(*first) - view->ScrollPosition(), c.firstTopInViewport) << row;
    }
}

TEST_F(RecyclingScroll, APaddingChangedAfterTheReloadMovesTheCellsAtOnce) {
    cells.heights = std::vector<float>(10, 200);
    view->ReloadData(0);
    view->SetScrollPosition(300);  // cells 1 to 4
    view->SetPadding(100, 50);
    EXPECT_FLOAT_EQ(view->ContentHeight(), 2150);
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 300) << "the position stays";
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{1, 2, 3}));  // 300..900 of the content: 1 from 300, 3 until 900
    for (int d : ActiveIndexes()) EXPECT_FLOAT_EQ(TopOf(*view->GetActiveCellView(d)), 100 + 200 * d) << d;
    view->SetScrollPosition(view->ScrollSize());
    view->SetPadding(0, 0);  // the old bottom end is past the new scroll size: clamped to it
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 1400);
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{7, 8, 9}));
}

TEST_F(RecyclingScroll, AJumpWithPaddingPutsTheCellWhereTheFirstStandsAtTheTopEnd) {
    // A jump puts the cell's top the top padding below the viewport's top (as far as the scroll size allows):
    // the first cell is the top end.
    cells.heights = std::vector<float>(10, 200);
    view->SetPadding(250, 180);
    view->ReloadData(1);
    struct Case {
        int dataIndex;
        float position;
    };
    const Case cases[] = {{0, 0}, {4, 800}, {9, 1800}, {-2, 0}, {42, 1800}};
    for (const Case& c : cases) {
        view->JumpToDataIndex(c.dataIndex, 0);
        EXPECT_FLOAT_EQ(view->ScrollPosition(), c.position) << c.dataIndex;
    }
    // A last cell taller than the viewport less the top padding: the jump to it from the top end is the
    // bottom end, the bottom padding in view.
    cells.heights = {497, 720, 720, 720, 751};
    view->SetPadding(220, 180);
    view->ReloadData(0);
    ASSERT_FLOAT_EQ(view->ScrollSize(), 3208);
    view->JumpToDataIndex(4, 0);
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 2657);
    view->SetScrollPosition(0);
    view->JumpToDataIndex(4, 0.5f, Ease::InOutCirc);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(view->IsJumping());
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 2657);
    EXPECT_EQ(view->EndDataIndex(), 4);
}

TEST_F(RecyclingScroll, RefreshRedrawsOnlyTheActiveViews) {
    cells.heights = std::vector<float>(10, 300);
    view->ReloadData(0);
    view->SetScrollPosition(900);  // cells 3 and 4; 0 and 1 went back to their pools
    view->RefreshActiveCellViews();
    int active = 0, pooled = 0;
    Node* content = view->Content()->GetNode();
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        Node* n = content->Child(i);
        auto* c = n->GetComponent<CountingCellView>();
        if (c->dataIndex >= 0) {
            ++active;
            EXPECT_EQ(c->refreshes, 1);
        } else {
            ++pooled;
            EXPECT_FALSE(n->ActiveSelf());
            EXPECT_EQ(c->refreshes, 0);
        }
    }
    EXPECT_EQ(active, 2);
    EXPECT_EQ(pooled, 0);  // the views of 0 and 1 came back as 3 and 4 (same templates)
}

TEST_F(RecyclingScroll, DragScrollsAndRecyclesWithInertia) {
    cells.heights = std::vector<float>(30, 250);
    view->ReloadData(0);
    std::vector<float> heard;
    view->onValueChanged.AddListener([&](float p) { heard.push_back(p); });
    auto at = [&](Vec2 p) { return ui.ScreenOf(p); };
    ui.player.Input().PushPointer(PointerPhase::Down, at({0, -200}));
    Frame();
    for (int i = 1; i <= 8; ++i) {
        ui.player.Input().PushPointer(PointerPhase::Move, at(Vec2::Lerp({0, -200}, {0, 250}, i / 8.0f)));
        Frame();
    }
    ui.player.Input().PushPointer(PointerPhase::Up, at({0, 250}));
    Frame();
    const float released = view->ScrollPosition();
    EXPECT_GT(released, 300);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(view->ScrollPosition(), released);  // inertia carries on
    EXPECT_GT(view->StartDataIndex(), 0);
    EXPECT_FALSE(heard.empty());
    EXPECT_LE(view->CreatedViewCount(), 4);
}

TEST_F(RecyclingScroll, ATemplateWithoutACellViewGivesNoView) {
    std::string error;
    auto bare = Template::Parse(R"({"format": 1, "root": {"name": "Bare"}})", "Bare.prefab", &error);
    ASSERT_TRUE(bare) << error;
    EXPECT_EQ(view->GetCellView(bare), nullptr);
    EXPECT_EQ(view->GetCellView(nullptr), nullptr);
    EXPECT_EQ(view->CreatedViewCount(), 0);
}

}  // namespace
}  // namespace engine
