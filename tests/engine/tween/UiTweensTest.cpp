/*
 * Checks the tweens made for UI components, and a clip that drives the same kind of properties, on
 * one image in a test canvas. Each test starts tweens from the fixture's known values, runs frames
 * of 0.1 s through the scene's player and reads the component fields back. The component passed in
 * is the tween's target, which decides what KillTarget finds and when a tween is dropped.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimation.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

class UiTweensTest : public ::testing::Test {
protected:
    test::UiTestScene scene;
    Image* image = test::UiTestScene::Img(scene.canvasNode, "Image", {10, 20}, {100, 50}, Color{1, 0.5f, 0, 1});
    RectTransform* rect = image->rectTransform();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.player.RunFrame(dt);
    }
};

TEST_F(UiTweensTest, AnchoredAxesMoveAloneAndSnap) {
    UiTweens::AnchorPosX(rect, 0, 1)->SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(rect->anchoredPosition().x, 5, 1e-3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20);  // y stays
    UiTweens::AnchorPosY(rect, 0, 1, true)->SetEase(Ease::Linear);
    // Both tweens write the same Vec2 and overlap here, so each must leave the other's axis alone.
    // After 0.8 s x is 10 - 8 = 2, after 0.3 s y is 20 - 6 = 14.
    Frames(3);  // y at 14, x at 2
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 14);
    UiTweens::SizeDelta(rect, {200, 100}, 1)->SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(rect->sizeDelta(), (Vec2{200, 100}));
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(UiTweensTest, ColoursAlphasAndFill) {
    auto* group = scene.canvasNode->AddComponent<CanvasGroup>();
    image->type = Image::Type::Filled;
    UiTweens::Fade(image, 0, 1)->SetEase(Ease::Linear);
    UiTweens::Fade(group, 0.5f, 1)->SetEase(Ease::Linear);
    UiTweens::FillAmount(image, 1.7f, 1)->SetEase(Ease::Linear);  // clamped to 1
    image->fillAmount = 0;
    Frames(5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    // The group starts at 1 and goes to 0.5, so half way is 0.75.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4);
    Frames(5);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    UiTweens::ColorTo(image, Color{0, 0, 1, 1}, 1)->SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
}

TEST_F(UiTweensTest, TextAlphaAndSliderValue) {
    auto* text = test::UiTestScene::Rect(scene.canvasNode, "Label", {0, 0}, {100, 40})->GetNode()->AddComponent<Text>();
    auto* slider =
        test::UiTestScene::Rect(scene.canvasNode, "Slider", {0, 0}, {300, 40})->GetNode()->AddComponent<Slider>();
    slider->minValue = 0;
    // The range is set before the tween so that 8 lies inside it.
    slider->maxValue = 10;
    UiTweens::Fade(text, 0, 1)->SetEase(Ease::Linear);
    UiTweens::SliderValue(slider, 8, 1)->SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(slider->value(), 4, 1e-3);
    Frames(5);
    EXPECT_FLOAT_EQ(slider->value(), 8);
}

TEST_F(UiTweensTest, KillByTheComponentTarget) {
    UiTweens::Fade(image, 0, 1);
    UiTweens::AnchorPosX(rect, 0, 1);
    // The target is the component, not its node: the fade goes, while the tween on the
    // RectTransform of the same node stays. No frame has run yet, and completing still writes the
    // end value.
    EXPECT_EQ(Tweens::KillTarget(image, true), 1);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_TRUE(Tweens::IsTweeningTarget(rect));
}

TEST_F(UiTweensTest, DestroyedComponentIsLeftAlone) {
    int completions = 0;
    UiTweens::Fade(image, 0, 1)->OnComplete([&] { ++completions; });
    Frames(1);
    image->GetNode()->Destroy();
    // Twelve frames would have carried the fade past its 1 s, so 0 completions means it was
    // dropped.
    Frames(12);
    EXPECT_EQ(completions, 0);
}

TEST_F(UiTweensTest, ClipsDriveUiProperties) {
    auto* group = image->GetNode()->AddComponent<CanvasGroup>();
    auto* anim = image->GetNode()->AddComponent<ClipAnimation>();
    // The slopes match straight lines: 1 / 0.5 s is 2 and 50 / 0.5 s is 100. One clip reaches the
    // CanvasGroup, the Image and the RectTransform of the node by property name alone.
    ASSERT_TRUE(anim->LoadJson(nlohmann::json::parse(R"({"clips": [{"name": "Show", "tracks": [
        {"property": "alpha", "keys": [[0, 0, 2, 2], [0.5, 1, 2, 2]]},
        {"property": "color.r", "keys": [[0, 0], [0.5, 0]]},
        {"property": "anchoredPosition.y", "keys": [[0, 0, 100, 100], [0.5, 50, 100, 100]]}]}]})")));
    anim->Play("Show");
    // 0.5 s is the time of the last keys, so the end values are expected. No track names the x
    // position, so it keeps its 10.
    Frames(5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(image->color.r, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 10);
}

}  // namespace
}  // namespace engine
