/*
 * Checks that a view component turns the current frame name of its animation state into the sprite
 * it draws. The test maps frame names to sprites, lets the player's frames advance the animation,
 * and counts the triangles rendered. Clearing the state, or playing an animation without frames,
 * must leave nothing to draw.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonView.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

TEST(SkeletonView, DrawsTheFrameOfTrackZeroAndNothingOnceCleared) {
    test::UiTestScene scene;
    Node* n = test::UiTestScene::Rect(scene.canvasNode, "Puppy", {0, 0}, {100, 100})->GetNode();
    auto* view = n->AddComponent<SkeletonView>();
    // Both sprites show the same white texture, so the checks below tell them apart by pointer,
    // not by picture.
    auto a = Sprite::Create(Texture::White());
    auto b = Sprite::Create(Texture::White());
    view->frameSprites = {{"a", a}, {"b", b}};
    // Set before the data, since the first pose is expected as soon as SetSkeletonData returns,
    // with no frame run.
    view->startingAnimation = "idle";
    view->SetSkeletonData(SkeletonData::FromJson(nlohmann::json::parse(
        R"({"animations": [{"name": "idle", "duration": 1, "frames": ["a", "b"]}, {"name": "still", "duration": 1}]})")));
    EXPECT_EQ(view->CurrentFrame(), "a");
    EXPECT_EQ(view->sprite, a);
    // Two frames over 1 s take 0.5 s each, so 0.6 s lands in the second.
    for (int i = 0; i < 6; ++i) scene.player.RunFrame(0.1f);
    EXPECT_EQ(view->sprite, b);
    NullRenderer out(1080, 1920);
    scene.Ui().RenderInto(out);
    // One sprite is one rectangle, made of two triangles.
    EXPECT_EQ(out.Stats().triangles, 2);

    // Brought to a pose at once after a jump of the track time.
    TrackEntry* e = view->AnimationState().SetAnimation(0, "idle", false);
    e->SetTrackTime(0.1f);
    view->Refresh();
    EXPECT_EQ(view->CurrentFrame(), "a");

    view->ClearState();
    EXPECT_EQ(view->CurrentFrame(), "");
    scene.Ui().RenderInto(out);
    EXPECT_EQ(out.Stats().triangles, 0);
    view->AnimationState().SetAnimation(0, "still", true);  // no frames: still nothing drawn
    scene.player.RunFrame(0.1f);
    scene.Ui().RenderInto(out);
    EXPECT_EQ(out.Stats().triangles, 0);
}

}  // namespace
}  // namespace engine
