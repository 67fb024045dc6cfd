// What the UI tells the nodes below a canvas group, and its clippers: a group's change (alpha, a switch,
// on, off) reaches every live component at and below it once, in the layout of the frame it is seen; the
// registered clippers clip after that layout.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;

struct Listener : Component {
    ENGINE_COMPONENT(Listener)
public:
    int told = 0;
    void OnCanvasGroupChanged() override { ++told; }
};

struct CountingClipper : Clipper {
    std::vector<Vec2> seen;  // the watched rectangle's position at each clipping pass
    RectTransform* watched = nullptr;
    void PerformClipping() override { seen.push_back(watched->anchoredPosition()); }
};

TEST(CanvasGroupNotice, AGroupsChangeReachesTheNodesBelowItOnce) {
    UiTestScene ui;
    Node* panel = UiTestScene::Rect(ui.canvasNode, "Panel", {0, 0}, {400, 400})->GetNode();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* own = panel->AddComponent<Listener>();
    auto* below = UiTestScene::Rect(panel, "Child", {0, 0}, {100, 100})->GetNode()->AddComponent<Listener>();
    auto* beside = UiTestScene::Rect(ui.canvasNode, "Beside", {0, 0}, {100, 100})->GetNode()->AddComponent<Listener>();
    ui.player.RunFrame(1 / 60.0f);  // a group just switched on counts as a change
    EXPECT_EQ(below->told, 1);
    EXPECT_EQ(own->told, 1);
    EXPECT_EQ(beside->told, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        int toldAfter;
    } steps[] = {
        {"nothing", [] {}, 1},
        {"alpha", [group] { group->alpha = 0.5f; }, 2},
        {"the same alpha", [group] { group->alpha = 0.5f; }, 2},
        {"a switch", [group] { group->blocksRaycasts = false; }, 3},
        {"off", [group] { group->SetEnabled(false); }, 4},  // told at once
        {"on", [group] { group->SetEnabled(true); }, 5},
    };
    for (const Step& s : steps) {
        s.change();
        ui.player.RunFrame(1 / 60.0f);
        EXPECT_EQ(below->told, s.toldAfter) << s.what;
        EXPECT_EQ(beside->told, 0) << s.what;
    }
    below->SetEnabled(false);
    group->alpha = 1;
    ui.player.RunFrame(1 / 60.0f);
    EXPECT_EQ(below->told, 5);  // a disabled component is not told
    EXPECT_EQ(own->told, 6);
}

TEST(CanvasGroupNotice, ClippersClipAfterTheFramesLayout) {
    UiTestScene ui;
    auto* rect = UiTestScene::Rect(ui.canvasNode, "Mask", {0, 0}, {100, 100});
    CountingClipper clipper;
    clipper.watched = rect;
    auto& system = UISystem::Of(ui.player);
    system.RegisterClipper(&clipper);
    system.RegisterClipper(&clipper);  // once only
    ui.player.RunFrame(1 / 60.0f);
    rect->SetAnchoredPosition({50, 20});
    ui.player.RunFrame(1 / 60.0f);
    ASSERT_EQ(clipper.seen.size(), 2u);
    EXPECT_EQ(clipper.seen[1], (Vec2{50, 20}));
    system.UnregisterClipper(&clipper);
    EXPECT_FALSE(system.IsClipper(&clipper));
    ui.player.RunFrame(1 / 60.0f);
    EXPECT_EQ(clipper.seen.size(), 2u);
}

}  // namespace
}  // namespace engine
