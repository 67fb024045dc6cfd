// The draw list is kept by the tree's structure: a node moved, turned or scaled keeps it (a mask moved
// still moves its clip); a node made, reordered, switched off or reparented rebuilds it; a value set again
// marks nothing. And a frame is drawn only when it would come out differently from the last one drawn.
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHostBridge.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Two images side by side, and a count of how often the draw list was built. Tests take the count
// before and after a change: equal means the list was kept, greater means it was rebuilt.
struct KeptDrawList : ::testing::Test {
    test::UiTestScene ui{200, 200};
    Image* a = test::UiTestScene::Img(ui.canvasNode, "A", {-20, 0}, {40, 40});
    Image* b = test::UiTestScene::Img(ui.canvasNode, "B", {20, 0}, {40, 40});

    unsigned long long Builds() {
        // Collecting first lets a waiting change take effect, so the count covers everything done
        // up to this call.
        ui.Ui().Collect();
        return ui.Ui().DrawListBuilds();
    }
};

TEST_F(KeptDrawList, MovingTurningOrScalingANodeKeepsTheDrawList) {
    const auto before = Builds();
    for (int i = 0; i < 10; ++i) {
        a->GetNode()->SetLocalPosition({float(i), 2, 0});
        b->GetNode()->SetLocalScale({1 + i * 0.1f, 1, 1});
        ui.canvasNode->SetLocalRotationZ(float(i));
        EXPECT_EQ(Builds(), before) << i;
    }
    // Hits still follow where the node is now.
    a->GetNode()->SetLocalPosition({-60, 60, 0});
    // B has been stretched to 1.9 times its width and spans about -18 to 58 in x, so only A is
    // under this point. A kept list must not mean kept positions.
    EXPECT_EQ(ui.HitsAt(ui.ScreenOf({-60, 60})), std::vector<std::string>{"A"});
}

TEST_F(KeptDrawList, StructureOrderAndVisibilityRebuildIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    Node* holder = test::UiTestScene::Rect(ui.canvasNode, "Holder", {0, 0}, {10, 10})->GetNode();
    // The cases run in order on the same scene, each starting from what the last one left. Holder
    // draws nothing itself but comes after A in the tree, so B moves behind A in the order once it
    // is below Holder.
    const Case cases[] = {
        {"reordered", [&] { b->GetNode()->SetAsFirstSibling(); }, {"B", "A"}},
        {"switched off", [&] { b->GetNode()->SetActive(false); }, {"A"}},
        {"switched on", [&] { b->GetNode()->SetActive(true); }, {"B", "A"}},
        {"reparented", [&] { b->GetNode()->SetParent(holder, false); }, {"A", "B"}},
        {"made",
         [&] {
             test::UiTestScene::Img(ui.canvasNode, "C", {0, 0}, {5, 5});
         },
         {"A", "B", "C"}},
        {"disabled", [&] { a->SetEnabled(false); }, {"B", "C"}},
    };
    for (const Case& c : cases) {
        // Brings the list up to date before the change, so a greater count afterwards is due to
        // this case alone.
        const auto before = Builds();
        c.change();
        EXPECT_GT(Builds(), before) << c.what;
        EXPECT_EQ(ui.DrawOrder(), c.order) << c.what;
    }
}

TEST_F(KeptDrawList, AMovedMaskMovesItsClip) {
    Node* masked = test::UiTestScene::Rect(ui.canvasNode, "Masked", {0, 0}, {40, 40})->GetNode();
    masked->AddComponent<RectMask2D>();
    test::UiTestScene::Img(masked, "Inside", {0, 0}, {100, 100});
    ui.Ui().Collect();
    auto clipOfInside = [&] {
        ui.Ui().Collect();
        for (const DrawItem& item : ui.Ui().DrawList())
            if (item.drawable->GetNode()->Name() == "Inside") return item.clip;
        // All returns of a lambda must have one type, so the empty result is spelled out as the
        // same optional that the clip is.
        return std::optional<Rect>();
    };
    const auto before = clipOfInside();
    ASSERT_TRUE(before);
    // Only the mask's node moves. The list is not rebuilt for that, so the clip has to be worked
    // out anew from the node's place, with its width unchanged.
    masked->SetLocalPosition({30, 0, 0});
    const auto after = clipOfInside();
    ASSERT_TRUE(after);
    EXPECT_GT(after->x, before->x);
    EXPECT_NEAR(after->width, before->width, 1e-3f);
}

TEST_F(KeptDrawList, AValueSetAgainMarksNothing) {
    Node* n = a->GetNode();
    n->SetLocalPosition({3, 4, 0});
    n->SetLocalScale({2, 2, 1});
    n->SetLocalRotationZ(15);
    // Taken after the first round of sets, so the second round with equal values is the only thing
    // that could raise them.
    const unsigned version = n->TransformVersion();
    const unsigned sceneVersion = ui.player.GetScene().Version();
    n->SetLocalPosition({3, 4, 0});
    n->SetLocalScale({2, 2, 1});
    n->SetLocalRotationZ(15);
    EXPECT_EQ(n->TransformVersion(), version);
    EXPECT_EQ(ui.player.GetScene().Version(), sceneVersion);
    // One differing component is enough to count as a move. It raises the node's version but not
    // the scene's, which stands for structure.
    n->SetLocalPosition({3, 5, 0});
    EXPECT_GT(n->TransformVersion(), version);
    EXPECT_EQ(ui.player.GetScene().Version(), sceneVersion) << "a move is no change of structure";
}

// Frames drawn through the bridge's present, as the window host draws them.
struct DrawnFrames : ::testing::Test {
    test::UiTestScene ui{120, 120};
    // Far larger than the 120 by 120 screen, so the pixel in the middle belongs to the image even
    // after it has moved by 10.
    Image* image = test::UiTestScene::Img(ui.canvasNode, "Image", {0, 0}, {400, 400}, {1, 0, 0, 1});
    SdlRenderer* screen = nullptr;
    // Declared after ui and so destroyed before it, since it was built on ui's player.
    std::unique_ptr<UIHostBridge> bridge;

    void SetUp() override {
        auto frame = SdlRenderer::Software(120, 120);
        ASSERT_TRUE(frame);
        // The bridge takes ownership of the renderer below, so the plain pointer is taken first.
        // It is good for as long as the bridge lives.
        screen = frame.get();
        bridge = std::make_unique<UIHostBridge>(ui.player, std::move(frame));
    }
    // Runs a frame and presents it; true when it was drawn.
    bool Frame() {
        ui.player.RunFrame(1.0f / 60);
        return GetHostServices().present();
    }
};

TEST_F(DrawnFrames, OnlyAFrameThatChangedIsDrawn) {
    EXPECT_TRUE(Frame()) << "the first frame";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame()) << "nothing moved, frame " << i;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each case must be drawn exactly once: the frame after the change is drawn and the next one
    // is not. The last case changes nothing in the scene, yet has to draw because the pixels
    // themselves are gone.
    const Case cases[] = {
        {"a colour set on the field",
         [&] {
             image->color = {0, 0, 1, 1};
         }},
        {"a node moved",
         [&] {
             image->GetNode()->SetLocalPosition({10, 0, 0});
         }},
        {"a node switched off", [&] { image->GetNode()->SetActive(false); }},
        {"a node switched on", [&] { image->GetNode()->SetActive(true); }},
        {"the window lost its pixels", [&] { GetHostServices().redraw(); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Frame()) << c.what;
        EXPECT_FALSE(Frame()) << "after " << c.what;
    }
    // What is on the screen is the last change.
    const Color centre = screen->ReadPixel(60, 60);
    EXPECT_NEAR(centre.b, 1, 0.01f);
    EXPECT_NEAR(centre.r, 0, 0.01f);
}

TEST_F(DrawnFrames, TextChangedToTheSameWordsDrawsNothing) {
    Node* label = test::UiTestScene::Rect(ui.canvasNode, "Label", {0, 0}, {100, 40})->GetNode();
    auto* text = label->AddComponent<Text>();
    text->text = "WORD";
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    // What counts is the content: equal words give the same picture, and only the added letter
    // below brings a new drawing.
    text->text = "WORD";
    EXPECT_FALSE(Frame());
    text->text = "WORDS";
    EXPECT_TRUE(Frame());
}

}  // namespace
}  // namespace engine
