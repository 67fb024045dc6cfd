// Node, rectangle, camera and position helpers, and the input listener's press, long press and click.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "tests/ui/PageTestScene.h"
#include "ui/widgets/CameraExtension.h"
#include "ui/widgets/InputListener.h"
#include "ui/widgets/NodeExtension.h"
#include "ui/widgets/RectExtension.h"
#include "ui/widgets/TransformExtension.h"

namespace game::test {
namespace {

// Boxes hang under the scene's canvas and are placed by anchored position, so a box at {0, 0} sits
// where the tests aim the screen point {540, 960}.
struct ViewHelpers : ::testing::Test {
    PageTestScene scene;
    engine::RectTransform* Box(engine::Vec2 pos, engine::Vec2 size) {
        engine::Node* n = scene.canvasNode->CreateChild("Box");
        auto* rt = n->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    engine::Camera* Camera() { return engine::Camera::MainOf(&scene.player); }
};

// One bad coordinate is enough to refuse the whole point: the three cases put the NaN or infinity
// in x, in y and in both, and the answer is the zero vector instead of a NaN that would spread
// through later sums.
TEST_F(ViewHelpers, ScreenToWorldRefusesPointsThatAreNotNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (engine::Vec3 p : {engine::Vec3{nan, 10}, engine::Vec3{10, inf}, engine::Vec3{-inf, nan}})
        EXPECT_EQ(CameraExtension::ScreenToWorldPointExt(Camera(), p), (engine::Vec3{0, 0, 0}));
    const engine::Vec3 w = CameraExtension::ScreenToWorldPointExt(Camera(), {540, 960});
    EXPECT_NEAR(w.y, 5.0f, 1e-4);  // the screen's centre is half the camera's 10 units up
}

TEST_F(ViewHelpers, InRectScalesAboutTheCentreCountingMinimumEdgesInAndMaximumEdgesOut) {
    engine::RectTransform* box = Box({0, 0}, {200, 100});
    const engine::Rect r = RectExtension::WordRect(box);
    // 200 pixels come out as about 1.0417 world units, so the cases below are written as fractions
    // of w and not in pixels.
    EXPECT_NEAR(r.width, 200.0f / 192, 1e-5);  // 192 reference pixels per world unit
    EXPECT_NEAR(r.center().x, box->GetNode()->Position().x, 1e-5);
    const float x0 = r.xMin(), w = r.width, cy = r.center().y;
    // Scale 1.2 adds a tenth of the width on each side, which puts the edges at x0 - 0.1w and x0 +
    // 1.1w. The probes at 0.099 and 0.101 stand just either side of that edge, clear of float
    // rounding; the ones at x0 and x0 + w hit the unscaled edges exactly.
    struct Case {
        float x;
        float scale;
        bool in;
    } cases[] = {{x0, 1, true},                 {x0 + w, 1, false},          {x0 - 0.05f * w, 1, false},
                 {x0 - 0.099f * w, 1.2f, true}, {x0 - 0.101f * w, 1.2f, false}, {x0 + 1.099f * w, 1.2f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(RectExtension::InRect(box, {c.x, cy}, true, c.scale), c.in) << c.x << " " << c.scale;
    // A screen point goes through the main camera first.
    EXPECT_TRUE(RectExtension::InRect(box, {540, 960}, false));
    // The box reaches 100 pixels either side of the centre, so 101 is just past its right edge.
    EXPECT_FALSE(RectExtension::InRect(box, {540 + 101, 960}, false));
}

TEST_F(ViewHelpers, HighlightRaisesANodeWithACanvasAndDropsItBack) {
    engine::Node* n = Box({0, 0}, {100, 100})->GetNode();
    // With no order given the canvas gets the default one checked below; the last argument decides
    // whether a raycaster is added too.
    NodeExtension::Highlight(n, true, nullptr, true);
    auto* canvas = n->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 9000);  // Effect
    EXPECT_NE(n->GetComponent<engine::GraphicRaycaster>(), nullptr);
    NodeExtension::Highlight(n, false, nullptr, true);
    // The components are looked for after a frame has run, so the test does not demand that they
    // vanish within the call.
    scene.Frame();
    EXPECT_EQ(n->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(n->GetComponent<engine::GraphicRaycaster>(), nullptr);

    // A node with a canvas of its own loses it too when dropped back.
    engine::Node* own = Box({0, 0}, {100, 100})->GetNode();
    own->AddComponent<engine::Canvas>()->sortingOrder = 3;
    // An explicit order replaces the 3 the node came with, and the false at the end leaves it
    // without a raycaster.
    NodeExtension::Highlight(own, true, 10500, false);
    EXPECT_EQ(own->GetComponent<engine::Canvas>()->sortingOrder, 10500);
    EXPECT_EQ(own->GetComponent<engine::GraphicRaycaster>(), nullptr);
    NodeExtension::Highlight(own, false, 0, false);
    scene.Frame();
    EXPECT_EQ(own->GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(ViewHelpers, PositionsAndActiveFlags) {
    engine::Node* parent = scene.player.GetScene().CreateNode("Parent");
    parent->SetLocalPosition({10, 20, 0});
    engine::Node* n = parent->CreateChild("N");
    n->SetLocalPosition({1, 2, 3});
    // The first flag picks local or world space, the second adds to the present value instead of
    // replacing it. Local y goes from 2 to 5, then to 5 + 5 = 10.
    TransformExtension::SetPositionY(n, 5, true, false);
    EXPECT_EQ(n->LocalPosition(), (engine::Vec3{1, 5, 3}));
    TransformExtension::SetPositionY(n, 5, true, true);
    EXPECT_EQ(n->LocalPosition(), (engine::Vec3{1, 10, 3}));
    // World (0, 0) under a parent at (10, 20) is local (-10, -20); z keeps its 3.
    TransformExtension::SetPositionXY(n, 0, 0, false, false);
    EXPECT_EQ(n->LocalPosition(), (engine::Vec3{-10, -20, 3}));
    TransformExtension::SetPositionXY(n, 1, 1, false, true);
    EXPECT_EQ(n->Position(), (engine::Vec3{1, 1, 3}));
    NodeExtension::SetActiveExt(n, false);
    EXPECT_FALSE(n->ActiveSelf());
    // Repeating the same state must be harmless.
    NodeExtension::SetActiveExt(n, false);
    EXPECT_FALSE(n->ActiveSelf());
}

TEST_F(ViewHelpers, ALongPressFiresOnceAndSwallowsTheClick) {
    engine::Node* n = Box({0, 0}, {300, 300})->GetNode();
    n->AddComponent<engine::Image>();
    auto* listener = n->AddComponent<InputListener>();
    std::vector<std::string> log;
    listener->OnDown.AddListener([&](const engine::PointerEventData&) { log.push_back("down"); });
    listener->OnUp.AddListener([&](const engine::PointerEventData&) { log.push_back("up"); });
    listener->OnClick.AddListener([&](const engine::PointerEventData&) { log.push_back("click"); });
    listener->OnLongPress.AddListener([&](const engine::PointerEventData&) { log.push_back("long"); });
    // Holds the pointer at the box's centre for the given time. The frame after each push lets the
    // input be handled before time runs on or the log is read, and the log starts empty for each
    // press.
    auto press = [&](float seconds) {
        log.clear();
        scene.player.Input().PushPointer(engine::PointerPhase::Down, {540, 960});
        scene.Frame();
        scene.Run(seconds);
        scene.player.Input().PushPointer(engine::PointerPhase::Up, {540, 960});
        scene.Frame();
    };
    // The limit lies between the two holds: 0.2 s is long and reports before the release, 0.1 s is
    // still a click. The short press comes second to show that the swallowed click does not carry
    // over.
    press(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "long", "up"}));
    press(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace game::test
