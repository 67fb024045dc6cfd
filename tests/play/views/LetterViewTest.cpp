// A letter tile's press scale as a drag runs over it and back: the tile grows to 1.1 while it is the run's
// last, settles at 1 while selected behind it, goes back to 1 when left, and every change reuses the one
// press tween (the manager never holds more than that one for the tile).
#include <gtest/gtest.h>

#include "engine/loop/Player.h"
#include "engine/tween/Tweens.h"
#include "play/views/LetterView.h"

namespace game {
namespace {

struct LetterViewTest : ::testing::Test {
    engine::Player player;
    LetterView* tile = nullptr;

    void SetUp() override { tile = player.GetScene().CreateNode("Letter_0")->AddComponent<LetterView>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame(1 / 60.0f);
    }
    float Scale() const { return tile->GetNode()->LocalScale().x; }
};

TEST_F(LetterViewTest, ThePressScaleFollowsTheRunAndReusesOneTween) {
    struct Step {
        bool select, last;
        float settled;
    };
    const Step steps[] = {
        {true, true, 1.1f},   {true, false, 1.0f}, {true, true, 1.1f},
        {false, false, 1.0f}, {true, true, 1.1f},  {false, false, 1.0f},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Step& s : steps) {
            tile->SetSelect(s.select, s.last);
            EXPECT_EQ(tile->IsSelect(), s.select);
            Frames(20);  // the 0.2 s press tween is over
            EXPECT_NEAR(Scale(), s.settled, 1e-4f) << "round " << round;
            EXPECT_LE(engine::Tweens::Manager().Count(), 1u);
        }
    }
}

TEST_F(LetterViewTest, AChangeHalfWayGoesOnFromWhereTheTileIs) {
    tile->SetSelect(true, true);
    Frames(6);
    const float halfWay = Scale();
    EXPECT_GT(halfWay, 1.0f);
    EXPECT_LT(halfWay, 1.1f);
    tile->SetSelect(true, false);
    Frames(1);
    // No jump back to either end: the new tween starts where the tile was.
    EXPECT_LE(Scale(), halfWay);
    EXPECT_GT(Scale(), 1.0f);
    Frames(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(LetterViewTest, APressTweenKilledFromOutsideIsMadeAgain) {
    tile->SetSelect(true, true);
    Frames(3);
    engine::Tweens::KillTarget(tile->GetNode());
    tile->SetSelect(true, false);
    Frames(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    tile->SetSelect(true, true);
    Frames(20);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
}

TEST_F(LetterViewTest, AskedForTheScaleItHasTheTileStaysStill) {
    tile->SetSelect(false, false);
    Frames(5);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(engine::Tweens::Manager().Count(), 0u);
}

}  // namespace
}  // namespace game
