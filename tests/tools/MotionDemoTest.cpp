#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/UIHostBridge.h"
#include "tools/motiondemo/MotionDemoScene.h"

namespace {

class MotionDemoTest : public ::testing::Test {
protected:
    engine::Player player;
    motiondemo::DemoNodes nodes;
    void SetUp() override {
        player.SetScreenSize(540, 960);
        motiondemo::BuildMotionDemo(player, &nodes);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) player.RunFrame(1.0f / 60);
    }
};

TEST_F(MotionDemoTest, EverythingMovesOnFixedFrames) {
    Seconds(0.3f);  // the badge is on its way up with the overshoot ease
    EXPECT_GT(nodes.badge->LocalScale().x, 0.8f);
    EXPECT_EQ(nodes.walker->CurrentFrame(), "walk_1");  // 0.3 s of a 0.8 s walk of four frames
    EXPECT_GT(nodes.fountain->particleCount(), 25);     // the burst and some of the stream
    Seconds(0.6f);
    EXPECT_EQ(nodes.cardStops, 1);                      // the card reached its right end once
    EXPECT_EQ(nodes.walker->CurrentFrame(), "walk_0");  // looped round
    auto* group = nodes.star->GetComponent<engine::CanvasGroup>();
    EXPECT_GT(group->alpha, 0.3f);
}

TEST_F(MotionDemoTest, HeadlessScreenshotShowsTheScene) {
    Seconds(0.8f);
    const auto dir = std::filesystem::temp_directory_path() / "motion-demo-test";
    std::filesystem::create_directories(dir);
    const auto file = (dir / "demo.png").string();
    engine::UIHostBridge bridge(player, nullptr);
    ASSERT_TRUE(bridge.Screenshot(file));
    std::string error;
    auto shot = engine::Texture::LoadFile(file, &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->Width(), 540);
    // Something other than the background is drawn where the walker and the fountain are.
    auto differs = [&](int x, int y) {
        const engine::Color c = shot->PixelAt(x, y);
        return std::abs(c.r - 0.12f) + std::abs(c.g - 0.13f) + std::abs(c.b - 0.18f) > 0.1f;
    };
    EXPECT_TRUE(differs(270, 480 - 75));  // the walker's centre (y from the bottom)
    int fountainPixels = 0;
    for (int y = 60; y < 420; y += 4)
        for (int x = 120; x < 420; x += 4) fountainPixels += differs(x, y) ? 1 : 0;
    EXPECT_GT(fountainPixels, 10);
    std::filesystem::remove_all(dir);
}

}  // namespace
