// The window's present step after a frame that destroyed drawn nodes: it draws what is left, never what
// the frame's end took away.
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/object/Component.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIHostBridge.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Destroys its own node in the frame's update, as a closing page does.
struct SelfDestroy : Component {
    ENGINE_COMPONENT(SelfDestroy)
    void Update() override { GetNode()->Destroy(); }
};

TEST(UIHostBridge, PresentAfterAFrameThatDestroyedDrawnNodesDrawsOnlyWhatIsLeft) {
    test::UiTestScene ui(200, 200);
    auto frame = SdlRenderer::Software(200, 200);
    ASSERT_TRUE(frame);
    UIHostBridge bridge(ui.player, std::move(frame));
    for (int i = 0; i < 8; ++i) test::UiTestScene::Img(ui.canvasNode, "Kept", {0, 0}, {50, 50});
    ui.player.RunFrame(1.0f / 60);
    GetHostServices().present();
    Node* gone = test::UiTestScene::Img(ui.canvasNode, "Gone", {10, 10}, {80, 80})->GetNode();
    ui.player.RunFrame(1.0f / 60);  // drawn once
    gone->AddComponent<SelfDestroy>();
    ui.player.RunFrame(1.0f / 60);  // the draw list is made, then the node is freed at the frame's end
    GetHostServices().present();
    SUCCEED();
}

TEST(UIHostBridge, AScriptPathNamesTheShownNodeAndATapIsRefusedWhereItWouldNotLand) {
    test::UiTestScene ui;
    UIHostBridge bridge(ui.player, nullptr);
    Node* board = test::UiTestScene::Rect(ui.canvasNode, "Board", {0, 0}, {600, 600})->GetNode();
    // A pooled tile keeps a name a shown one has: the path finds the shown one.
    Node* pooled = test::UiTestScene::Img(board, "Letter_0", {-200, 200}, {100, 100})->GetNode();
    pooled->SetActive(false);
    Node* shown = test::UiTestScene::Img(board, "Letter_0", {200, -200}, {100, 100})->GetNode();
    Node* faded = test::UiTestScene::Img(board, "Faded", {0, 0}, {100, 100})->GetNode();
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    test::UiTestScene::Img(ui.canvasNode, "Dialog", {0, 350}, {1080, 400});  // over the board's top row
    test::UiTestScene::Img(board, "Covered", {0, 250}, {100, 100});
    ui.player.RunFrame(1.0f / 60);
    auto& locate = GetHostServices().locateNode;

    struct Case {
        const char* path;
        bool onTop;
        const char* why;  // empty: found
    };
    const Case cases[] = {
        {"Canvas/Board/Letter_0", true, ""},
        {"Canvas/Board/Nothing", true, "@Canvas/Board/Nothing names no node"},
        {"Canvas/Board/Faded", true, "is hidden"},
        {"Canvas/Board/Faded", false, "is hidden"},
        {"Canvas/Board/Covered", true, "is under Canvas/Dialog, which would take the tap"},
        {"Canvas/Board/Covered", false, ""},  // a drag's end needs only be shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.onTop ? " tap" : " drag"));
        std::string why;
        auto p = locate(c.path, c.onTop, &why);
        EXPECT_EQ(p.has_value(), std::string(c.why).empty()) << why;
        if (!p) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    auto p = locate("Canvas/Board/Letter_0", true, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, *ui.Ui().ScreenCentreOf(shown));
    // The only tile of that name inactive: not on screen.
    shown->SetActive(false);
    std::string why;
    EXPECT_FALSE(locate("Canvas/Board/Letter_0", true, &why));
    EXPECT_NE(why.find("is not active"), std::string::npos) << why;
    board->SetActive(false);
    EXPECT_FALSE(locate("Canvas/Board/Covered", false, &why));
    EXPECT_NE(why.find("is not active"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
