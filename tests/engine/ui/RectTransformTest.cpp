/*
 * Checks how a RectTransform derives its rectangle and its node's position from anchors, pivot,
 * anchored position and size delta. A table of anchor set-ups runs through one parameterised test
 * that resizes the parent last, so the results must follow the parent and not the moment of
 * setting. Further tests cover the other ways in and out: edge offsets, sizing one axis, world
 * corners, the box in another node's space, and moving the node directly. The last one follows the
 * chain from canvas units through the camera to screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

struct AnchorCase {
    const char* name;
    // The size is the parent size times (anchorMax - anchorMin), plus sizeDelta. The pivot lands
    // anchoredPosition away from the point that lies the pivot's fraction of the way between the
    // two anchors.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 parentSize;
    Rect expectRect;   // local, relative to the pivot
    Vec2 expectLocal;  // local position in the parent (parent pivot at the centre)
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of AnchorCase; without it a case would be shown as raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

class RectTransformAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectTransformAnchors, RectAndPositionFollowParentSize) {
    const AnchorCase& c = GetParam();
    Scene scene;
    Node* parent = scene.CreateNode("Parent");
    auto* prt = parent->AddComponent<RectTransform>();
    // Differs from the parent sizes in the table, so the child is first set up against another
    // size and the later resize has something to correct.
    prt->SetSizeDelta({100, 100});
    Node* child = parent->CreateChild("Child");
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // The parent resizes after the child was set up: the child must follow.
    prt->SetSizeDelta(c.parentSize);
    Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.expectRect.x, 1e-3) << c.name;
    EXPECT_NEAR(r.y, c.expectRect.y, 1e-3) << c.name;
    EXPECT_NEAR(r.width, c.expectRect.width, 1e-3) << c.name;
    EXPECT_NEAR(r.height, c.expectRect.height, 1e-3) << c.name;
    EXPECT_NEAR(child->LocalPosition().x, c.expectLocal.x, 1e-3) << c.name;
    EXPECT_NEAR(child->LocalPosition().y, c.expectLocal.y, 1e-3) << c.name;
    // The resize may move the local position but not the anchored one, which is an input of the
    // layout.
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition) << c.name;
}

// With the inset, 400 - 20 by 200 - 40 gives 380 x 160, and a central pivot puts the rect's corner
// at -190, -80. For the top-left corner the anchor is at -200, 100 in the parent, and adding 5, -5
// gives -195, 95; the rect's y is -20 because the pivot is on the top edge. For the split anchors,
// half of 200 x 400 is 100 x 200, starting at -100 + 50 and -200 + 100.
INSTANTIATE_TEST_SUITE_P(Table, RectTransformAnchors,
                         ::testing::Values(AnchorCase{"centred fixed size",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {10, 20},
                                                      {40, 30},
                                                      {400, 200},
                                                      {-20, -15, 40, 30},
                                                      {10, 20}},
                                           AnchorCase{"stretch fills the parent",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {400, 200},
                                                      {-200, -100, 400, 200},
                                                      {0, 0}},
                                           AnchorCase{"stretch with inset",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {-20, -40},
                                                      {400, 200},
                                                      {-190, -80, 380, 160},
                                                      {0, 0}},
                                           AnchorCase{"top-left corner, pivot top-left",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {5, -5},
                                                      {50, 20},
                                                      {400, 200},
                                                      {0, -20, 50, 20},
                                                      {-195, 95}},
                                           AnchorCase{"bottom-right, pivot bottom-right",
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-10, 10},
                                                      {60, 40},
                                                      {300, 300},
                                                      {-60, 0, 60, 40},
                                                      {140, -140}},
                                           AnchorCase{"horizontal stretch along the top",
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, 0},
                                                      {0, 80},
                                                      {500, 900},
                                                      {-250, -80, 500, 80},
                                                      {0, 450}},
                                           AnchorCase{"split anchors 25..75 %",
                                                      {.25f, .25f},
                                                      {.75f, .75f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {200, 400},
                                                      {0, 0, 100, 200},
                                                      {-50, -100}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "stretch with inset" becomes stretch_with_inset. Names must stay
                             // distinct after this replacement. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(RectTransform, OffsetsSizeOnOneAxisAndCorners) {
    Scene scene;
    Node* parent = scene.CreateNode("P");
    parent->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    auto* rt = parent->CreateChild("C")->AddComponent<RectTransform>();
    rt->Stretch();
    // The offsets are measured from the stretched anchors at the parent's corners: 200 - 10 - 30
    // leaves 160 and 100 - 5 - 15 leaves 80.
    rt->SetOffsetMin({10, 5});
    rt->SetOffsetMax({-30, -15});
    EXPECT_EQ(rt->rect().width, 160);
    EXPECT_EQ(rt->rect().height, 80);
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 5));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30, -15));

    // If the anchors stay stretched, a width of 50 means a sizeDelta.x of 50 - 200 = -150; the
    // height must not change.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rt->rect().width, 50);
    EXPECT_FLOAT_EQ(rt->rect().height, 80);

    // World corners follow the parent's scale and rotation.
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotationZ(90);
    auto corners = rt->GetWorldCorners();
    // The expected corner is worked out without GetWorldCorners: pivot position plus the rect's
    // minimum, then through the parent. That is enough because the child itself is neither scaled
    // nor turned. Corner 0 is the bottom-left one.
    Vec2 bl = parent->TransformPoint(rt->GetNode()->LocalPosition().xy() + Vec2{rt->rect().x, rt->rect().y});
    EXPECT_NEAR(corners[0].x, bl.x, 1e-3);
    EXPECT_NEAR(corners[0].y, bl.y, 1e-3);
    EXPECT_TRUE(rt->ContainsWorldPoint(rt->LocalToWorld(rt->rect().center())));
}

// A rectangle's box in another node's space: through that node's scale, and a turn of the rectangle itself,
// which swaps its width and height; with no space, the world box.
TEST(RectTransform, RectInGivesTheBoxInAnotherNodesSpace) {
    Scene scene;
    Node* space = scene.CreateNode("Space");
    space->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
    space->SetLocalScale({2, 2, 1});
    auto* rt = space->CreateChild("Box")->AddComponent<RectTransform>();
    rt->SetSizeDelta({100, 40});
    rt->SetAnchoredPosition({30, -10});
    // The scale of Space cancels out when measured in its own units: with a central pivot, 30 - 50
    // = -20 and -10 - 20 = -30. In world units the same box is 200 x 80.
    Rect in = rt->RectIn(space);
    EXPECT_NEAR(in.x, -20, 1e-3);
    EXPECT_NEAR(in.y, -30, 1e-3);
    EXPECT_NEAR(in.width, 100, 1e-3);
    EXPECT_NEAR(in.height, 40, 1e-3);
    Rect world = rt->RectIn(nullptr);
    EXPECT_NEAR(world.width, 200, 1e-3);
    EXPECT_NEAR(world.height, 80, 1e-3);
    // The turn is about the pivot in the box's middle, so the centre stays at 30, -10.
    rt->GetNode()->SetLocalRotationZ(90);
    in = rt->RectIn(space);
    EXPECT_NEAR(in.width, 40, 1e-3);
    EXPECT_NEAR(in.height, 100, 1e-3);
    EXPECT_NEAR(in.center().x, 30, 1e-3);
    EXPECT_NEAR(in.center().y, -10, 1e-3);
}

TEST(RectTransform, MovingTheNodeDirectlyMovesTheAnchoredPosition) {
    Scene scene;
    Node* parent = scene.CreateNode("P");
    parent->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    auto* rt = parent->CreateChild("C")->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({5, 5});
    // The anchor point is the parent's centre here, so the anchored position equals local x and y,
    // and a parent that grows about its centre leaves both as they are.
    rt->GetNode()->SetLocalPosition({25, -5, 3});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(25, -5));
    // And a parent resize keeps that anchored position (z untouched).
    parent->GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    EXPECT_EQ(rt->GetNode()->LocalPosition(), Vec3(25, -5, 3));
}

TEST(RootCanvas, MapsTheReferenceResolutionOntoTheCameraView) {
    test::UiTestScene ui(540, 960);
    auto* rt = ui.canvasNode->GetComponent<RectTransform>();
    // Half the reference size on screen: scale factor 0.5, the canvas still reads 1080 x 1920 units.
    EXPECT_NEAR(rt->rect().width, 1080, 1e-2);
    EXPECT_NEAR(rt->rect().height, 1920, 1e-2);
    // The camera is 10 units tall with the world origin at the lower-left corner.
    Camera* cam = Camera::MainOf(&ui.player);
    // The lines below dereference cam, so a missing camera has to end the test here.
    ASSERT_NE(cam, nullptr);
    Vec3 w = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
    // The width of the view follows from its height and the screen's aspect: 10 * 540 / 960 =
    // 5.625 units.
    Vec3 top = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(top.y, 10, 1e-4);
    EXPECT_NEAR(top.x, 10 * 540.0 / 960.0, 1e-4);
    // Canvas corners land on the screen corners.
    auto corners = rt->GetWorldCorners();
    // Corner 2 is the upper-right one, opposite corner 0.
    Vec2 s = cam->WorldToScreenPoint(corners[2]).xy();
    EXPECT_NEAR(s.x, 540, 1e-2);
    EXPECT_NEAR(s.y, 960, 1e-2);
    EXPECT_NEAR(ui.ScreenOf({0, 0}).x, 270, 1e-2);
}

}  // namespace
}  // namespace engine
