/*
 * Checks where layout groups put their children and what sizes they give them. The tests build a
 * container with a group, fill it with children, run one frame so that the layout takes place, and
 * then read the edges back in the container's space. Later frames in the same test check that a
 * changed text or a deactivated child is picked up, and that an unchanged screen is left alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;

// The 10 x 10 size is a placeholder that the layout is expected to replace. A flexW of -1 asks for
// no extra space: without forced expansion B keeps its preferred 50.
RectTransform* Child(Node* parent, const std::string& name, float prefW, float prefH, float flexW = -1) {
    RectTransform* rt = UiTestScene::Rect(parent, name, {0, 0}, {10, 10});
    auto* e = rt->GetNode()->AddComponent<LayoutElement>();
    e->preferredWidth = prefW;
    e->preferredHeight = prefH;
    e->flexibleWidth = flexW;
    return rt;
}

// Left edge of a child in its parent's space (parent pivot at the centre).
float Left(RectTransform* rt) {
    // The local position is where the child's pivot lies and rect() is relative to that pivot, so
    // the sum is the edge whatever the pivot: a pivot at -140 with xMin -50 gives -190.
    return rt->GetNode()->LocalPosition().x + rt->rect().xMin();
}
float Top(RectTransform* rt) {
    return rt->GetNode()->LocalPosition().y + rt->rect().yMax();
}

TEST(LayoutGroups, HorizontalPlacesChildrenWithPaddingSpacingAndFlexibleSpace) {
    struct Case {
        const char* name;
        bool expand;
        float flexB;
        float expectA, expectB;  // widths
        float expectLeftB;
    } cases[] = {
        // 400 wide, padding 10 + 10, spacing 20, preferred 100 + 50: 210 to spare.
        {"preferred only, aligned left", false, -1, 100, 50, -200 + 10 + 100 + 20},
        {"B takes the surplus", false, 1, 100, 50 + 210, -200 + 10 + 100 + 20},
        {"both expand evenly", true, -1, 100 + 105, 50 + 105, -200 + 10 + 205 + 20},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        RectTransform* box = UiTestScene::Rect(ui.canvasNode, "Box", {0, 0}, {400, 100});
        auto* g = box->GetNode()->AddComponent<HorizontalLayoutGroup>();
        g->padding = {10, 10, 5, 5};
        g->spacing = 20;
        // With expansion on, the 210 to spare is split into 105 each, even though neither child
        // asks for flexible width.
        g->childForceExpandWidth = c.expand;
        g->childForceExpandHeight = false;
        RectTransform* a = Child(box->GetNode(), "A", 100, 30);
        RectTransform* b = Child(box->GetNode(), "B", 50, 40, c.flexB);
        ui.player.RunFrame(1.0f / 60);
        EXPECT_NEAR(a->rect().width, c.expectA, 1e-3) << c.name;
        EXPECT_NEAR(b->rect().width, c.expectB, 1e-3) << c.name;
        EXPECT_NEAR(Left(a), -190, 1e-3) << c.name;
        EXPECT_NEAR(Left(b), c.expectLeftB, 1e-3) << c.name;
        EXPECT_NEAR(b->rect().height, 40, 1e-3) << c.name;
        EXPECT_NEAR(Top(b), 50 - 5, 1e-3) << c.name;  // upper alignment under the top padding
    }
}

TEST(LayoutGroups, VerticalWithFitterFollowsTextChangesOnlyWhenDirty) {
    UiTestScene ui;
    RectTransform* list = UiTestScene::Rect(ui.canvasNode, "List", {0, 0}, {500, 10});
    auto* g = list->GetNode()->AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    g->childForceExpandHeight = false;
    auto* fit = list->GetNode()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* t = UiTestScene::Rect(list->GetNode(), "Label", {0, 0}, {10, 10})->GetNode()->AddComponent<Text>();
    t->fontSize = 50;
    t->text = "one line";
    Child(list->GetNode(), "Spacer", 10, 100);
    ui.player.RunFrame(1.0f / 60);
    // Measured, not written as a number, so the checks do not depend on the font's line height.
    float one = t->rectTransform()->rect().height;
    EXPECT_NEAR(list->rect().height, one + 10 + 100, 1e-2);
    EXPECT_NEAR(t->rectTransform()->rect().width, 500, 1e-3);
    // Nothing but the text is touched: the new preferred height has to reach the group and the
    // fitter during the next frame.
    t->text = "two\nlines";
    ui.player.RunFrame(1.0f / 60);
    EXPECT_NEAR(t->rectTransform()->rect().height, 2 * one, 1e-2);
    EXPECT_NEAR(list->rect().height, 2 * one + 110, 1e-2);
    // A steady screen rebuilds nothing: the signatures stay.
    uint64_t sig = g->_signature;
    ui.player.RunFrame(1.0f / 60);
    EXPECT_EQ(g->_signature, sig);
    EXPECT_FALSE(g->_dirty);
}

TEST(LayoutGroups, GridFillsRowsByColumnCount) {
    UiTestScene ui;
    RectTransform* grid = UiTestScene::Rect(ui.canvasNode, "Grid", {0, 0}, {300, 300});
    auto* g = grid->GetNode()->AddComponent<GridLayoutGroup>();
    // One step is cell plus spacing, 90 across and 65 down. With 3 columns the five cells form
    // rows of 3 and 2, so cell 3 starts the second row at x -150 with its top at 150 - 65 = 85.
    g->cellSize = {80, 60};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(UiTestScene::Rect(grid->GetNode(), "C" + std::to_string(i), {0, 0}, {1, 1}));
    ui.player.RunFrame(1.0f / 60);
    EXPECT_NEAR(Left(cells[0]), -150, 1e-3);
    EXPECT_NEAR(Left(cells[1]), -150 + 90, 1e-3);
    EXPECT_NEAR(Left(cells[3]), -150, 1e-3);
    EXPECT_NEAR(Top(cells[3]), 150 - 65, 1e-3);
    EXPECT_NEAR(cells[4]->rect().width, 80, 1e-3);
    // An inactive child leaves no hole.
    cells[1]->GetNode()->SetActive(false);
    ui.player.RunFrame(1.0f / 60);
    // Cell 2 has moved into the slot that cell 1 held.
    EXPECT_NEAR(Left(cells[2]), -150 + 90, 1e-3);
}

}  // namespace
}  // namespace engine
