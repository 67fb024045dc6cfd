/*
 * Checks in which order nested canvases draw, and that hits come back in the reverse order,
 * topmost first. A shared tree of overlapping images is built once per test; a test then changes a
 * canvas, a raycaster or a group and compares the names listed. Two further tests cover masks, and
 * positions or nodes that nothing can hit.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;
using Names = std::vector<std::string>;

// Root:        A (tree 1), Dialog (override, order 8000) { D1 }, Play (override, order 1000) { P1, Inner
//              (no override) { P2 } }, Top (override 8000, later in tree) { T1 }, B (tree last)
struct Layered : ::testing::Test {
    UiTestScene ui;
    void SetUp() override {
        Node* root = ui.canvasNode;
        UiTestScene::Img(root, "A", {0, 0}, {400, 400});
        Node* dialog = UiTestScene::Rect(root, "Dialog", {0, 0}, {1080, 1920})->GetNode();
        UiTestScene::NestedCanvas(dialog, true, 8000);
        UiTestScene::Img(dialog, "D1", {0, 0}, {300, 300});
        Node* play = UiTestScene::Rect(root, "Play", {0, 0}, {1080, 1920})->GetNode();
        UiTestScene::NestedCanvas(play, true, 1000);
        UiTestScene::Img(play, "P1", {0, 0}, {500, 500});
        Node* inner = UiTestScene::Rect(play, "Inner", {0, 0}, {1080, 1920})->GetNode();
        // The 99999 must have no effect without the override; if it counted, P2 would be drawn
        // above everything else.
        UiTestScene::NestedCanvas(inner, false, 99999);  // no override: draws in Play's batch
        UiTestScene::Img(inner, "P2", {0, 0}, {200, 200});
        Node* top = UiTestScene::Rect(root, "Top", {0, 0}, {1080, 1920})->GetNode();
        UiTestScene::NestedCanvas(top, true, 8000);
        UiTestScene::Img(top, "T1", {0, 0}, {100, 100});
        // Last in the tree but part of the root canvas, so it is drawn before all the canvases
        // with a sorting order of their own.
        UiTestScene::Img(root, "B", {0, 0}, {600, 600});
    }
};

TEST_F(Layered, DrawsBySortingOrderThenTreeOrder) {
    // D1 and T1 tie at order 8000, and their place in the tree decides between them.
    EXPECT_EQ(ui.DrawOrder(), (Names{"A", "B", "P1", "P2", "D1", "T1"}));
}

TEST_F(Layered, HitsInReverseDrawOrder) {
    EXPECT_EQ(ui.HitsAt({540, 960}), (Names{"T1", "D1", "P2", "P1", "B", "A"}));
    // Off the small ones: only the big ones.
    EXPECT_EQ(ui.HitsAt({540 + 230, 960}), (Names{"P1", "B"}));
}

TEST_F(Layered, SortingLayerComesBeforeOrder) {
    SortingLayer::Register("UI");
    auto* play = ui.canvasNode->Find("Play")->GetComponent<Canvas>();
    play->sortingLayerName = "UI";
    // The layer registered later lies above Default, so Play's order of 1000 now beats the 8000 of
    // Dialog and Top.
    EXPECT_EQ(ui.DrawOrder(), (Names{"A", "B", "D1", "T1", "P1", "P2"}));
    play->sortingLayerName = "Default";
}

TEST_F(Layered, ASwitchedOffCanvasDrawsNothingAndTakesNoHits) {
    Node* dialog = ui.canvasNode->Find("Dialog");
    // Only the canvas component is switched off; its node stays active, and still D1 neither draws
    // nor takes hits.
    dialog->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui.DrawOrder(), (Names{"A", "B", "P1", "P2", "T1"}));
    EXPECT_EQ(ui.HitsAt({540, 960}), (Names{"T1", "P2", "P1", "B", "A"}));
}

TEST_F(Layered, CanvasWithoutRaycasterDrawsButTakesNoHits) {
    ui.canvasNode->Find("Top")->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(ui.HitsAt({540, 960}), (Names{"D1", "P2", "P1", "B", "A"}));
}

TEST_F(Layered, GroupsAndTargetsFilterHits) {
    Node* play = ui.canvasNode->Find("Play");
    auto* group = play->AddComponent<CanvasGroup>();
    // The group reaches through the nested canvas Inner, so P2 is lost to hits together with P1. B
    // drops out by its own raycastTarget.
    group->blocksRaycasts = false;
    ui.canvasNode->Find("B")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.HitsAt({540, 960}), (Names{"T1", "D1", "A"}));
    group->alpha = 0.25f;
    // Collects again because the alpha was changed after the last list was made; the group's 0.25
    // must arrive at P2 through the nested canvas too.
    ui.Ui().Collect();
    for (auto& item : ui.Ui().DrawList()) {
        if (item.drawable->GetNode()->Name() == "P2") {
            EXPECT_FLOAT_EQ(item.alpha, 0.25f);
        }
    }
}

TEST(Masks, ClipDrawingAndHits) {
    UiTestScene ui;
    Node* view = UiTestScene::Img(ui.canvasNode, "View", {0, 0}, {200, 200})->GetNode();
    view->AddComponent<RectMask2D>();
    UiTestScene::Img(view, "Big", {0, 0}, {1000, 1000});
    // Inside the mask: both; outside the mask but inside Big: nothing from Big.
    EXPECT_EQ(ui.HitsAt({540, 960}), (Names{"Big", "View"}));
    // 300 to the right is inside Big, which reaches 500, but outside the mask, which ends at 100.
    EXPECT_TRUE(ui.HitsAt({540 + 300, 960}).empty());
    ui.Ui().Collect();
    ASSERT_EQ(ui.Ui().DrawList().size(), 2u);
    // The mask clips what lies below its node, not the image on the node itself, so View has no
    // clip and Big gets the 200 wide one.
    EXPECT_FALSE(ui.Ui().DrawList()[0].clip.has_value());
    ASSERT_TRUE(ui.Ui().DrawList()[1].clip.has_value());
    EXPECT_NEAR(ui.Ui().DrawList()[1].clip->width, 200, 1e-2);
}

TEST(Raycast, NanPositionsHitNothingAndCollapsedNodesTakeNoHits) {
    UiTestScene ui;
    Image* img = UiTestScene::Img(ui.canvasNode, "I", {0, 0}, {200, 200});
    // Comparisons with NaN are false, so a bounds check that only asks whether a point is outside
    // would let it through.
    EXPECT_TRUE(ui.HitsAt({std::nanf(""), 960}).empty());
    // A scale of 0 cannot be inverted, so no screen point can be mapped back into the node.
    img->GetNode()->SetLocalScale({0, 0, 1});
    EXPECT_TRUE(ui.HitsAt({540, 960}).empty());
}

}  // namespace
}  // namespace engine
