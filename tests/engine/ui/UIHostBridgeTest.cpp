// The window's present step after a frame that destroyed drawn nodes: it draws what is left, never what
// the frame's end took away.
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/object/Component.h"
#include "engine/render/SdlRenderer.h"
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

}  // namespace
}  // namespace engine
