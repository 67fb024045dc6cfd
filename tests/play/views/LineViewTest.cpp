// A bar of the line layer on its shipped template: its geometry between two points (caps, bar, angle,
// place), its colours and the width pulse of a new found line.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/views/LineView.h"
#include "tests/support/EffectStage.h"
#include "ui/shell/GameViewFactory.h"

namespace game {
namespace {

// Each test gets its own player, stage and bar, so no width, colour or angle carries over from one
// test to the next. The bar comes from the prefab through GameViewFactory, so the tests check the
// template's bindings along with the code of LineView.
struct LineViewTest : ::testing::Test {
    engine::Player player;
    std::unique_ptr<test::EffectStage> stage;
    LineView* line = nullptr;

    void SetUp() override {
        stage = std::make_unique<test::EffectStage>(player);
        engine::Node* layer = stage->canvas->CreateChild("Layer");
        layer->AddComponent<engine::RectTransform>()->Stretch();
        engine::Node* node = GameViewFactory::CreateInstance("Local/UI/CommonPlay/Prefab/LineView.prefab", layer);
        // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use `line`
        // without a null check.
        ASSERT_TRUE(node);
        line = node->GetComponent<LineView>();
        ASSERT_TRUE(line);
    }
    // Runs the stage's clean-up while the player it refers to still exists; gtest calls this even
    // when SetUp failed.
    void TearDown() override { stage.reset(); }
    static engine::Vec2 Size(const engine::RectTransform* r) { return r->sizeDelta(); }
};

TEST_F(LineViewTest, TheTemplateBindsEveryPart) {
    EXPECT_TRUE(line->rectTransform);
    EXPECT_TRUE(line->startNodeRect);
    EXPECT_TRUE(line->endNodeRect);
    EXPECT_TRUE(line->centerLineRect);
    EXPECT_TRUE(line->startNodeImage);
    EXPECT_TRUE(line->endNodeImage);
    EXPECT_TRUE(line->centerLineImage);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// With thickness 90 and an end at (300, 0), the whole bar is 300 + 90 = 390 long, each cap is 45
// wide, the centre is 301.5 and the middle sits at (150, 0).
TEST_F(LineViewTest, ABarBetweenTwoPointsHasCapsHalfItsThicknessBeyondEachEnd) {
    struct Case {
        engine::Vec2 end;
        float angle;
    };
    line->SetLineWidth(90);
    line->SetStartPos({0, 0});
    // One bar serves all four cases, so anything left over from the previous end point would show.
    // The last case puts both ends on one spot: only the two caps remain, 90 long together, and
    // the angle is 0.
    for (const Case c : {Case{{300, 0}, 0}, Case{{0, -200}, -90}, Case{{-100, 0}, 180}, Case{{0, 0}, 0}}) {
        line->SetEndPos(c.end);
        const float length = c.end.Length();
        EXPECT_EQ(Size(line->rectTransform), (engine::Vec2{length + 90, 90}));
        EXPECT_EQ(Size(line->startNodeRect), (engine::Vec2{45, 90}));
        EXPECT_EQ(Size(line->endNodeRect), (engine::Vec2{45, 90}));
        // The extra 1.5 applies only to a bar with some length; at length 0 the centre must be 0
        // wide, not 1.5.
        EXPECT_EQ(Size(line->centerLineRect), (engine::Vec2{length > 0 ? length + 1.5f : 0, 90}));
        EXPECT_NEAR(line->GetNode()->LocalRotationZ(), c.angle, 1e-3f);
        // Half the end point is the midpoint only because the start is at the origin.
        EXPECT_EQ(line->rectTransform->anchoredPosition(), c.end * 0.5f);
    }
}

TEST_F(LineViewTest, ColoursFollowCompletion) {
    const engine::Color select{1, 0, 0, 1}, complete{0, 0, 1, 1};
    line->SetColor(select, complete);
    for (auto* image : {line->startNodeImage, line->endNodeImage, line->centerLineImage})
        EXPECT_EQ(image->color, select);
    // No frame runs before the next check, so all three images must change colour within this
    // call.
    line->SetComplete(true, false);
    for (auto* image : {line->startNodeImage, line->endNodeImage, line->centerLineImage})
        EXPECT_EQ(image->color, complete);
}

}  // namespace
}  // namespace game
