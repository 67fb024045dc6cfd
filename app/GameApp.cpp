#include "app/GameApp.h"

#include "engine/object/Scene.h"

namespace game {

void GameApp::Boot(engine::Player& player) {
    // The first scene: the UI root and its camera. The launcher joins it when start-up exists.
    engine::Scene& scene = player.GetScene();
    scene.CreateNode("Main Camera");
    scene.CreateNode("Canvas");
}

}  // namespace game
