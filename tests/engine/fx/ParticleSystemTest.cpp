/*
 * Runs particle systems inside a UI test scene and checks emission counts, motion, playback
 * control, draw order, clipping and JSON loading. Frames steps the scene's player, 0.1 s at a time
 * by default, so expected counts follow from rate times elapsed time plus bursts. Drawing tests go
 * through the scene's UI, which sorts, clips and renders what the ParticleSystemRenderer supplies.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    // Uses scene in its initializer, so it must stay declared after scene.
    Node* node = test::UiTestScene::Rect(scene.canvasNode, "Fx", {0, 0}, {100, 100})->GetNode();
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        ps = node->AddComponent<ParticleSystem>();
        // Set before the first frame runs, so that a test decides itself when emission starts. The
        // fixed seed below keeps random choices the same from run to run.
        ps->playOnAwake = false;
        ps->randomSeed = 7;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.player.RunFrame(dt);
    }
};

TEST_F(ParticleTest, BurstCountAndLifetime) {
    ASSERT_TRUE(ps->LoadJson(nlohmann::json::parse(
        R"({"duration": 2, "rateOverTime": 0, "startLifetime": 0.45, "bursts": [{"time": 0, "count": 12}]})")));
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(4);  // 0.4 s old
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(1);  // 0.5 s: past their 0.45 s life
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // the 2 s run is not over
    // These make 21 frames, or 2.1 s, which is past the 2 s duration.
    Frames(15);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, RateOverTimeAndBurstCycles) {
    // Lifetimes of 10 s mean that nothing dies during the test, so the counts are pure emission:
    // 20 from the rate and two bursts of 3.
    ps->rateOverTime = 20;
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->bursts = {{0.5f, 3, 2, 0.2f}};  // 3 at 0.5 and 3 at 0.7
    ps->Play();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 20 + 6);
    Frames(10);  // not looping: emission has ended
    EXPECT_EQ(ps->particleCount(), 26);
    EXPECT_FALSE(ps->isEmitting());

    // Clearing first makes the looping count start from zero: three 1 s loops of 26 give 78.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->looping = true;
    ps->Play();
    Frames(30);  // three loops, bursts in each
    EXPECT_EQ(ps->particleCount(), 3 * 26);
}

TEST_F(ParticleTest, SpeedGravitySizeAndColourOverLife) {
    // A cone of angle 0 sends the particle straight up, so x stays 0. At half its 1 s life, alpha
    // and green are halfway from 1 to 0, and the size has grown from its starting 10.
    ASSERT_TRUE(ps->LoadJson(nlohmann::json::parse(R"({
        "rateOverTime": 0, "startLifetime": 1, "startSpeed": 100, "startSize": 10, "shape": "Cone", "shapeAngle": 0,
        "gravity": 100, "sizeOverLifetime": [[0, 1], [1, 3]],
        "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 0, 0, 0]]]})")));
    ps->Play();
    ps->Emit(1);
    Frames(5);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_NEAR(p.velocity.y, 50, 1e-3);  // 100 up, minus 0.5 s of gravity
    EXPECT_GT(p.size, 10);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3);
}

TEST_F(ParticleTest, StopWithAndWithoutClearingAndChildren) {
    Node* childNode = node->CreateChild("Sparks");
    auto* child = childNode->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    for (auto* s : {ps, child}) {
        s->looping = true;
        s->rateOverTime = 10;
        s->startLifetime = 5;
    }
    ps->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    Frames(5);
    EXPECT_EQ(child->particleCount(), 5);

    // Passing false leaves the child running, which the next checks confirm. The particles live 5
    // s, far longer than the frames run here, so the count can neither grow nor shrink.
    ps->Stop(false);  // only itself, keeps its particles
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    const int left = ps->particleCount();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), left);  // no new ones, the old ones live on
    EXPECT_GT(left, 0);

    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, DelayPauseAndUnscaledTime) {
    // The first three frames are used up by the delay; the next two add 0.2 s at 10 per second,
    // which is 2 particles.
    ps->startDelay = 0.3f;
    ps->rateOverTime = 10;
    ps->startLifetime = 5;
    ps->duration = 5;
    ps->Play();
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Pause();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 2);
    // Play after Pause resumes where it was. If the 0.3 s delay ran again, the last five frames
    // would add 2 particles instead of 5.
    ps->Play();
    scene.player.SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 2);
    // With the time scale still 0, only real frame time can move the system: 0.5 s at 10 per
    // second brings 2 up to 7.
    ps->useUnscaledTime = true;
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTest, RendererDrawsInItsOwnSortingOrderAndUnderMasks) {
    auto* renderer = node->AddComponent<ParticleSystemRenderer>();
    renderer->sortingOrder = 5;
    test::UiTestScene::Img(scene.canvasNode, "Above", {0, 0}, {10, 10});
    Node* overlay = test::UiTestScene::Rect(scene.canvasNode, "Overlay", {0, 0}, {10, 10})->GetNode();
    test::UiTestScene::NestedCanvas(overlay, true, 10);
    test::UiTestScene::Img(overlay, "Top", {0, 0}, {10, 10});
    // The root canvas (order 0) first, then the particles (5), then the overlay canvas (10).
    EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"Above", "Fx", "Top"}));

    ps->startLifetime = 5;
    ps->Emit(4);
    NullRenderer out(1080, 1920);
    scene.Ui().RenderInto(out);
    // Each particle is a quad of two triangles, so four particles give 8, and the two images give
    // 2 each.
    EXPECT_EQ(out.Stats().triangles, 8 + 2 + 2);
}

// In its canvas the renderer draws in the tree's order, like an image: behind what follows it.
TEST_F(ParticleTest, InItsCanvasTheRendererDrawsInTreeOrder) {
    auto* renderer = node->AddComponent<ParticleSystemRenderer>();
    renderer->inCanvas = true;
    // Has no effect on the order here: with inCanvas set, "Fx" still comes before "After",
    // although 5 is above the root canvas's order.
    renderer->sortingOrder = 5;
    test::UiTestScene::Img(scene.canvasNode, "After", {0, 0}, {10, 10});
    ps->startLifetime = 5;
    ps->Emit(2);
    EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"Fx", "After"}));
}

// Particles in world space stay where they were born when the system moves on: a trail.
TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingSystem) {
    for (const bool world : {false, true}) {
        // The same system serves both passes, so the particle of the first pass must be cleared
        // and the node moved back to the origin.
        ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->worldSpace = world;
        ps->startSpeed = 0;
        ps->startLifetime = 5;
        ps->shape = ParticleSystem::Shape::Point;
        node->SetLocalPosition({0, 0, 0});
        ps->Emit(1);
        node->SetLocalPosition({100, 0, 0});
        Mesh mesh;
        ps->BakeMesh(mesh);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Averages the four corners to get the quad's centre. The mesh is relative to the node, so
        // a particle left at the origin appears at -100 once the node stands at 100.
        float x = 0;
        for (const auto& v : mesh.vertices) x += v.position.x / 4;
        EXPECT_NEAR(x, world ? -100.0f : 0.0f, 0.01f) << (world ? "world" : "local");
    }
}

TEST_F(ParticleTest, ClippedByTheRectangleMaskAboveIt) {
    RectTransform* window = test::UiTestScene::Rect(scene.canvasNode, "Window", {0, 0}, {200, 100});
    window->GetNode()->AddComponent<RectMask2D>();
    node->SetParent(window->GetNode(), false);
    node->AddComponent<ParticleSystemRenderer>();
    // Layout comes before Collect so that the window's rectangle is in place when the clip is
    // worked out.
    scene.Ui().RunLayout();
    scene.Ui().Collect();
    const DrawItem* item = nullptr;
    for (const auto& i : scene.Ui().DrawList())
        if (i.drawable->GetNode() == node) item = &i;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->clip.has_value());
    EXPECT_NEAR(item->clip->width, 200, 1);  // the window's rectangle at the reference resolution
    EXPECT_NEAR(item->clip->height, 100, 1);
}

TEST_F(ParticleTest, PlaysOnAwakeAndRejectsBadJson) {
    Node* n = scene.canvasNode->CreateChild("Auto");
    auto* autoPs = n->AddComponent<ParticleSystem>();
    // playOnAwake keeps its default and Play is not called, so the particles prove that the system
    // started by itself.
    autoPs->rateOverTime = 10;
    Frames(2);
    EXPECT_TRUE(autoPs->isPlaying());
    EXPECT_GT(autoPs->particleCount(), 0);
    // Each text is valid JSON, so parse succeeds and it is LoadJson that must refuse the wrong
    // types or shapes.
    const char* bad[] = {R"([])", R"({"startSpeed": "fast"})", R"({"bursts": 3})", R"({"startColor": [1]})",
                         R"({"colorOverLifetime": [[0, 1]]})"};
    for (const char* text : bad) EXPECT_FALSE(ps->LoadJson(nlohmann::json::parse(text))) << text;
}

}  // namespace
}  // namespace engine
