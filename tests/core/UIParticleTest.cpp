/*
 * Checks a UI component that draws a particle system's particles as canvas geometry in place of
 * the system's own renderer. The fixture builds a node with system, renderer and UI component;
 * tests start or stop it, advance 0.1 s frames and count the triangles the canvas renders.
 */
#include <gtest/gtest.h>

#include "core/UIParticle.h"
#include "engine/ui/UiTestScene.h"

namespace game {
namespace {

class UIParticleTest : public ::testing::Test {
protected:
    engine::test::UiTestScene scene;
    engine::Node* node = engine::test::UiTestScene::Rect(scene.canvasNode, "Fx", {0, 0}, {100, 100})->GetNode();
    engine::ParticleSystem* ps = node->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystemRenderer* psr = node->AddComponent<engine::ParticleSystemRenderer>();
    UIParticle* ui = nullptr;
    engine::NullRenderer out{1080, 1920};

    void SetUp() override {
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = 0.35f;
        // One burst of five and no steady rate: five particles at two triangles each make the 10
        // expected below, until their 0.35 s are over.
        ps->bursts = {{0, 5, 1, 0}};
        psr->sprite = engine::Sprite::Create(engine::Texture::White());
        ui = node->AddComponent<UIParticle>();
        ui->_particleSystem = ps;
        ui->_particleSystemRenderer = psr;
        // The two fields are set after AddComponent has returned, so the component is switched off
        // and on to be enabled again with both in place.
        ui->SetEnabled(false);
        ui->SetEnabled(true);
    }
    int Triangles() {
        scene.Ui().RenderInto(out);
        return out.Stats().triangles;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.player.RunFrame(0.1f);
    }
};

TEST_F(UIParticleTest, DrawsTheParticlesInsteadOfTheSystemsOwnRenderer) {
    EXPECT_FALSE(psr->Enabled());
    EXPECT_EQ(ui->mainTexture(), engine::Texture::White().get());
    ui->StartParticle();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(Triangles(), 10);  // drawn once, by the UI copy
    // Now at 0.3 s, still inside the 0.35 s lifetime; the next two frames reach 0.5 s.
    Frames(2);
    EXPECT_EQ(Triangles(), 10);
    Frames(2);  // the burst has died: nothing stays on screen
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(Triangles(), 0);
}

TEST_F(UIParticleTest, StopClearsWhatIsDrawnEvenWithoutASystem) {
    ui->StartParticle();
    Frames(1);
    ui->StopParticle();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Triangles(), 0);

    // This one has no system or renderer assigned, so starting and stopping must cope with both
    // being absent.
    auto* lone = engine::test::UiTestScene::Rect(scene.canvasNode, "Lone", {0, 0}, {10, 10})
                     ->GetNode()
                     ->AddComponent<UIParticle>();
    lone->StartParticle();
    lone->StopParticle();
    EXPECT_EQ(Triangles(), 0);
}

}  // namespace
}  // namespace game
