// Nested canvases and particle renderers that keep their depth above the page they sit in, and the clip
// rectangle particles get from the mask above them.
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"
#include "tests/ui/PageTestScene.h"
#include "ui/widgets/UIDepth.h"
#include "ui/widgets/UIParticleDepth.h"
#include "ui/widgets/UIParticles.h"

namespace game::test {
namespace {

struct Depth : ::testing::Test {
    PageTestScene scene;
    TestUIManager* ui = nullptr;
    void SetUp() override {
        TestPage::Log = nullptr;
        TestPage::EnterStack = false;
        TestPage::Kind = &BasePopupType::None;
        ui = scene.player.GetScene().CreateNode("GameManager")->AddComponent<TestUIManager>();
        ui->Setup(scene.canvasNode->GetComponent<engine::Canvas>());
        ui->Register(UIType::Settings, UILayer::Dialog);
        ui->Register(UIType::Feedback, UILayer::Dialog);
        ui->OpenPage(UIType::Settings);
        ui->OpenPage(UIType::Feedback);  // at 8050
    }
    void TearDown() override { ui->Release(); }
    engine::Node* InFeedback(const std::string& name) {
        return ui->GetPage(UIType::Feedback, true)->BaseUI->Content->GetNode()->CreateChild(name);
    }
    std::vector<int> Orders(const std::vector<engine::ParticleSystemRenderer*>& rs) {
        std::vector<int> out;
        for (auto* r : rs) out.push_back(r->sortingOrder);
        return out;
    }
};

TEST_F(Depth, ANestedCanvasFollowsItsPageWhenPagesRenumber) {
    engine::Node* n = InFeedback("Glow");
    n->AddComponent<engine::RectTransform>();
    auto* canvas = n->AddComponent<engine::Canvas>();
    auto* depth = n->AddComponent<UIDepth>();
    EXPECT_EQ(canvas->sortingOrder, 8051);
    EXPECT_TRUE(canvas->overrideSorting);
    ui->ClosePage(UIType::Settings, false, false);  // the page below closes: Feedback moves to 8000
    scene.Frame();
    EXPECT_EQ(canvas->sortingOrder, 8001);
    depth->SetLocalDepth(4);
    EXPECT_EQ(canvas->sortingOrder, 8004);

    // No canvas above: LocalDepth itself.
    engine::Node* loose = scene.player.GetScene().CreateNode("Loose");
    auto* looseCanvas = loose->AddComponent<engine::Canvas>();
    loose->AddComponent<UIDepth>();
    EXPECT_EQ(looseCanvas->sortingOrder, 1);
}

TEST_F(Depth, ParticlesSortAboveTheirCanvasKeepingTheirOwnOrders) {
    engine::Node* fx = InFeedback("Fx");
    std::vector<engine::ParticleSystemRenderer*> rs;
    for (int i = 0; i < 3; ++i) {
        auto* r = fx->CreateChild("P" + std::to_string(i))->AddComponent<engine::ParticleSystemRenderer>();
        r->sortingOrder = i;
        rs.push_back(r);
    }
    auto* depth = fx->AddComponent<UIParticleDepth>();
    EXPECT_EQ(Orders(rs), (std::vector<int>{8051, 8052, 8053}));
    depth->SetLocalDepth(3);
    EXPECT_EQ(Orders(rs), (std::vector<int>{8053, 8054, 8055}));
    ui->ClosePage(UIType::Settings, false, false);
    scene.Frame();
    EXPECT_EQ(Orders(rs), (std::vector<int>{8003, 8004, 8005}));
    // A renderer added later is sorted with its own order too.
    auto* late = fx->CreateChild("P3")->AddComponent<engine::ParticleSystemRenderer>();
    late->sortingOrder = 7;
    scene.Frame();
    EXPECT_EQ(late->sortingOrder, 8010);
    fx->Destroy();
    scene.Frame();
    EXPECT_TRUE(UIParticleDepth::RenderOrders().empty());
}

TEST_F(Depth, ParticlesAreClippedToTheMaskAboveOrElseToTheScreen) {
    engine::Node* fx = InFeedback("Fx");
    auto* r = fx->AddComponent<engine::ParticleSystemRenderer>();
    fx->AddComponent<UIParticleDepth>();
    EXPECT_FALSE(r->clipRect);  // one frame later
    scene.Frame();
    ASSERT_TRUE(r->clipRect);
    const auto screen = scene.canvasNode->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(r->clipRect->x, screen[0].x, 1e-4);
    EXPECT_NEAR(r->clipRect->yMax(), screen[2].y, 1e-4);

    engine::Node* window = InFeedback("Window");
    auto* rect = window->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({192, 384});  // 1 x 2 world units
    window->AddComponent<engine::RectMask2D>();
    engine::Node* masked = window->CreateChild("Fx");
    auto* inside = masked->AddComponent<engine::ParticleSystemRenderer>();
    auto* depth = masked->AddComponent<UIParticleDepth>();
    scene.Frame();
    ASSERT_TRUE(inside->clipRect);
    EXPECT_NEAR(inside->clipRect->width, 1.0f, 1e-4);
    EXPECT_NEAR(inside->clipRect->height, 2.0f, 1e-4);
    EXPECT_NEAR(depth->ClipVec()[0], rect->GetWorldCorners()[0].x, 1e-4);
}

// Under a mask the depth component is one of the UI's clippers: the clip follows the mask in the frame it
// moves or resizes; off, it is no clipper any more.
TEST_F(Depth, AParticleClipFollowsAMovingMaskInTheFrameItMoves) {
    engine::Node* window = InFeedback("Window");
    auto* rect = window->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({192, 384});
    window->AddComponent<engine::RectMask2D>();
    engine::Node* fx = window->CreateChild("Fx");
    auto* r = fx->AddComponent<engine::ParticleSystemRenderer>();
    auto* depth = fx->AddComponent<UIParticleDepth>();
    scene.Frame();
    auto& uiSystem = engine::UISystem::Of(scene.player);
    ASSERT_TRUE(uiSystem.IsClipper(depth));
    struct Step {
        engine::Vec2 at, size;
    } steps[] = {{{96, 0}, {192, 384}}, {{96, 0}, {384, 192}}};
    for (const Step& step : steps) {
        rect->SetAnchoredPosition(step.at);
        rect->SetSizeDelta(step.size);
        scene.Frame();
        const auto corners = rect->GetWorldCorners();
        ASSERT_TRUE(r->clipRect);
        EXPECT_NEAR(r->clipRect->x, corners[0].x, 1e-4);
        EXPECT_NEAR(r->clipRect->y, corners[0].y, 1e-4);
        EXPECT_NEAR(r->clipRect->xMax(), corners[2].x, 1e-4);
        EXPECT_NEAR(r->clipRect->yMax(), corners[2].y, 1e-4);
    }
    depth->SetEnabled(false);
    EXPECT_FALSE(uiSystem.IsClipper(depth));
    depth->SetEnabled(true);
    scene.Frame();
    EXPECT_TRUE(uiSystem.IsClipper(depth));
    fx->Destroy();
    scene.Frame();
    EXPECT_FALSE(uiSystem.IsClipper(depth));
}

// A change of a canvas group above reaches both depth components: the nested canvas takes its order again,
// the particles look for their mask again (here one switched on since).
TEST_F(Depth, BothDepthsFollowACanvasGroupChangeAbove) {
    engine::Node* panel = InFeedback("Panel");
    panel->AddComponent<engine::RectTransform>()->SetSizeDelta({192, 384});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* mask = panel->AddComponent<engine::RectMask2D>();
    mask->SetEnabled(false);
    engine::Node* glow = panel->CreateChild("Glow");
    glow->AddComponent<engine::RectTransform>();
    auto* canvas = glow->AddComponent<engine::Canvas>();
    glow->AddComponent<UIDepth>();
    auto* r = panel->CreateChild("Fx")->AddComponent<engine::ParticleSystemRenderer>();
    panel->Child(1)->AddComponent<UIParticleDepth>();
    scene.Frame();
    scene.Frame();
    const float screenWidth = r->clipRect->width;

    canvas->sortingOrder = 3;  // set by someone else
    mask->SetEnabled(true);
    scene.Frame();  // the group has not changed: nothing is taken again
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_NEAR(r->clipRect->width, screenWidth, 1e-4);

    group->alpha = 0.5f;
    scene.Frame();  // told in this frame's layout
    EXPECT_EQ(canvas->sortingOrder, 8051);
    scene.Frame();  // the clip is looked for a frame after the notice
    EXPECT_NEAR(r->clipRect->width, 1.0f, 1e-4);
}

TEST_F(Depth, SettingParticlesOrderReachesEveryRendererBelow) {
    engine::Node* fx = InFeedback("Fx");
    auto* empty = InFeedback("Empty")->AddComponent<UIParticles>();
    empty->SetParticlesOrder("Default", 9000);  // nothing to sort
    auto* a = fx->CreateChild("A")->AddComponent<engine::ParticleSystemRenderer>();
    auto* b = fx->CreateChild("B")->AddComponent<engine::ParticleSystemRenderer>();
    auto* particles = fx->AddComponent<UIParticles>();
    particles->SetParticlesOrder("Default", 8055);
    EXPECT_EQ(a->sortingOrder, 8055);
    EXPECT_EQ(b->sortingOrder, 8055);
}

}  // namespace
}  // namespace game::test
