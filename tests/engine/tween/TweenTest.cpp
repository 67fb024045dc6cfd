/*
 * Steps tweens through a Player one frame at a time and compares the values they write, the
 * callbacks they run and the manager's count with figures worked out by hand. A tween reads its
 * start through a getter or from a node, and each frame's step writes the eased value back.
 * Settings are chained on right after a tween is made, before a frame can step it. The setters and
 * callbacks capture the test's locals by reference, so all frames must run before the test body
 * returns. Tweens::Manager() answers for the current player, which here is the fixture's unless a
 * test makes another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Player player;
    Node* node = player.GetScene().CreateNode("Target");
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) player.RunFrame(dt);
    }
};

TEST_F(TweenTest, OutBackScaleOvershootsThenLandsOnTheEndValue) {
    node->SetLocalScale({0.1f, 0.1f, 1});
    // Thirty frames of 0.01 s fill the 0.3 s duration. The fine step matters: the peak lies
    // between the ends, and frames of 0.1 s could jump over it.
    auto t = Tweens::Scale(node, Vec3{1, 1, 1}, 0.3f);
    t->SetEase(Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        player.RunFrame(0.01f);
        peak = std::max(peak, node->LocalScale().x);
    }
    EXPECT_GT(peak, 1.05f);  // overshoot of about 9% of the 0.9 change
    // The highest eased value is about 1.0998, so x climbs to 0.1 + 0.9 * 1.0998 = 1.0898 before
    // it comes back to 1.
    EXPECT_NEAR(peak, 0.1f + 0.9f * 1.0998f, 0.01f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(node->LocalScale().z, 1);
    // The handle can still be asked after the manager has dropped the tween, so finished and no
    // longer active are two separate answers.
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive());  // auto-killed
    EXPECT_EQ(Tweens::Manager().Count(), 0u);
}

TEST_F(TweenTest, ValueTweensOfEveryKind) {
    float f = 0;
    int i = 0;
    Vec2 v2{};
    Color c{1, 0, 0, 1};
    std::vector<int> steps;
    Tweens::To<float>([&] { return f; }, [&](const float& v) { f = v; }, 10.0f, 1)->SetEase(Ease::Linear);
    Tweens::To<int>([&] { return i; },
                    [&](const int& v) {
                        i = v;
                        steps.push_back(v);
                    },
                    5, 1)
        ->SetEase(Ease::Linear);
    Tweens::To<Vec2>([&] { return v2; }, [&](const Vec2& v) { v2 = v; }, Vec2{4, -4}, 1)->SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return c; }, [&](const Color& v) { c = v; }, 0.0f, 1)->SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(f, 5, 1e-4);
    EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
    EXPECT_NEAR(v2.x, 2, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    EXPECT_EQ(c.r, 1);  // only the alpha moves
    Frames(5);
    EXPECT_FLOAT_EQ(f, 10);
    EXPECT_EQ(i, 5);
    // Ten frames make ten calls, although rounding leaves only five new whole numbers to reach;
    // repeated values are handed to the setter too.
    EXPECT_EQ(steps.size(), 10u);  // the int setter runs every step
    EXPECT_EQ(v2, (Vec2{4, -4}));
    EXPECT_EQ(c, (Color{1, 0, 0, 0}));
}

TEST_F(TweenTest, DefaultEaseIsTheProjectDefault) {
    float a = 0, b = 0;
    Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1);
    Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 1)->SetEase(kDefaultEase);
    Frames(3);
    EXPECT_FLOAT_EQ(a, b);
    // A linear ease would give exactly 0.3 after 0.3 s of 1 s, so this keeps the comparison above
    // from passing merely because both tweens are linear.
    EXPECT_NE(a, 0.3f);
}

TEST_F(TweenTest, CurveEaseReplacesTheEaseWhenItHasKeys) {
    float a = 0, b = 0;
    // Both end slopes are zero, so the curve starts slowly and lies well off the straight line at
    // 0.2; the two eases cannot be mistaken for each other.
    AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1)->SetEase(Ease::Linear).SetEase(flat);
    // A curve without keys has nothing to evaluate, so the Linear ease set before it stays in
    // force and 0.2 s gives 0.2.
    Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        .SetEase(AnimationCurve());
    Frames(2);
    EXPECT_NEAR(a, flat.Evaluate(0.2f), 1e-4);
    EXPECT_NEAR(b, 0.2f, 1e-4);
}

TEST_F(TweenTest, TransformTargets) {
    Node* parent = player.GetScene().CreateNode("Parent");
    parent->SetLocalPosition({100, 0, 0});
    Node* child = parent->CreateChild("Child");
    // Move takes a world position. With the parent at x 100, a world x of 110 means a local x of
    // 10, and both are checked below.
    Tweens::Move(child, Vec3{110, 10, 0}, 1)->SetEase(Ease::Linear);
    // The last argument turns snapping on: the end value 8.6 is written as 9.
    Tweens::LocalMoveY(node, 8.6f, 1, true)->SetEase(Ease::Linear);
    Tweens::ScaleX(node, 3, 1)->SetEase(Ease::Linear);
    Frames(10);
    EXPECT_NEAR(child->Position().x, 110, 1e-3);
    EXPECT_NEAR(child->LocalPosition().x, 10, 1e-3);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 9);  // snapped to whole units
    EXPECT_FLOAT_EQ(node->LocalScale().x, 3);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1);
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        float start, end, half;
    };
    // Worked at half time: 350 to 10 is +20 the short way, so 350 + 10 = 360; 0 to 270 is -90 the
    // short way, so -45; FastBeyond360 takes the full +270, so 135; LocalAxisAdd treats 90 as an
    // amount, so 30 + 45 = 75. The angle is read back as it was written, not wrapped into 0 to
    // 360.
    const Case cases[] = {
        {RotateMode::Fast, 350, 10, 360},  // through 360, not back through 180
        {RotateMode::Fast, 0, 270, -45},   // -90 is shorter than +270
        {RotateMode::FastBeyond360, 0, 270, 135},
        {RotateMode::LocalAxisAdd, 30, 90, 75},  // adds 90 to 30
    };
    for (const auto& c : cases) {
        node->SetLocalRotationZ(c.start);
        auto t = Tweens::LocalRotateZ(node, c.end, 1, c.mode);
        t->SetEase(Ease::Linear);
        Frames(5);
        EXPECT_NEAR(node->LocalRotationZ(), c.half, 1e-3) << static_cast<int>(c.mode);
        // Only half of the second has been played. Left alive, this tween would go on turning the
        // same node during the next case.
        t->Kill();
    }
}

TEST_F(TweenTest, DelayAndLeftoverTimeAcrossLoops) {
    float v = 0;
    int steps = 0;
    auto t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.25f);
    // The delay uses up the first frame whole, so the value is still 0 after it. Time left over
    // when a loop ends is carried into the next one: 0.3 s of play is 0.25 s plus 0.05 s, and 0.05
    // / 0.25 = 0.2.
    t->SetEase(Ease::Linear).SetDelay(0.1f).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
    Frames(1);
    EXPECT_EQ(v, 0);
    Frames(3);  // 0.3 s of play: one loop and 0.05 s into the second
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(v, 0.2f, 1e-4);
    // By now 0.8 s have been played against the 0.75 s that three loops need. The last loop stays
    // on its end value and does not jump back to 0 as the earlier ones did.
    Frames(5);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(TweenTest, YoyoAndIncrementalLoops) {
    float yoyo = 0, inc = 0;
    Tweens::To<float>([&] { return yoyo; }, [&](const float& x) { yoyo = x; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::To<float>([&] { return inc; }, [&](const float& x) { inc = x; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    // Each entry is half a loop further on. Yoyo runs every second loop backwards, while
    // Incremental starts each loop where the last one ended, so it gains 1 per loop.
    const float expectYoyo[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f};
    const float expectInc[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    for (int i = 0; i < 5; ++i) {
        Frames(5);
        EXPECT_NEAR(yoyo, expectYoyo[i], 1e-3) << i;
        EXPECT_NEAR(inc, expectInc[i], 1e-3) << i;
    }
    // Ten more frames bring the total to 3.5 s, past the third loop, so the incremental tween
    // stops at 3 * 1. The yoyo tween has no last loop and keeps running.
    Frames(10);
    EXPECT_FLOAT_EQ(inc, 3);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    float a = 0, b = 0;
    int completedA = 0, completedB = 0, killedA = 0;
    auto ta = Tweens::To<float>([&] { return a; }, [&](const float& x) { a = x; }, 10.0f, 1);
    ta->SetId("a").OnComplete([&] { ++completedA; }).OnKill([&] { ++killedA; });
    auto tb = Tweens::To<float>([&] { return b; }, [&](const float& x) { b = x; }, 10.0f, 1);
    tb->SetId(7).OnComplete([&] { ++completedB; });
    Frames(3);
    const float aBefore = a;
    EXPECT_EQ(Tweens::Kill(std::string("a")), 1);
    // The second argument asks for completion: the tween jumps to its end value and runs
    // OnComplete before it goes. Without it, as for "a", only OnKill runs and the value stays
    // where the last frame left it.
    EXPECT_EQ(Tweens::Kill(7LL, true), 1);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(completedB, 1);
    EXPECT_FLOAT_EQ(b, 10);  // jumped to the end value
    Frames(3);
    EXPECT_FLOAT_EQ(a, aBefore);  // stays where it was
    // The count returned is of tweens still held, so killing the same id again finds none.
    EXPECT_EQ(Tweens::Kill(7LL), 0);
    EXPECT_EQ(Tweens::Manager().Count(), 0u);
}

TEST_F(TweenTest, KillByTargetOnlyTouchesThatTarget) {
    Node* other = player.GetScene().CreateNode("Other");
    Tweens::LocalMoveX(node, 10, 1);
    Tweens::Scale(node, 2, 1);
    Tweens::LocalMoveX(other, 10, 1)->SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweeningTarget(node));
    // Both tweens on the node are found although they move different properties, and each is
    // completed. The other node's tween has only had its one frame: 0.1 of 10 is 1.
    EXPECT_EQ(Tweens::KillTarget(node, true), 2);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2);
    EXPECT_FALSE(Tweens::IsTweeningTarget(node));
    EXPECT_TRUE(Tweens::IsTweeningTarget(other));
    EXPECT_NEAR(other->LocalPosition().x, 1, 1e-4);
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouched) {
    int completions = 0;
    Tweens::LocalMoveX(node, 10, 1)->OnComplete([&] { ++completions; });
    Frames(2);
    node->Destroy();
    // Twenty frames are far more than the 0.8 s left to play, so a count of 0 completions means
    // the tween was dropped, not that it had no time to finish.
    Frames(20);  // the node is deleted at the end of the first of these frames
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::Manager().Count(), 0u);

    // A custom tween whose target is a component: dies with the component's node as well.
    struct Probe : Component {};
    Node* holder = player.GetScene().CreateNode("Holder");
    auto* probe = holder->AddComponent<Probe>();
    int setterCalls = 0;
    float v = 0;
    // The getter and setter say nothing about which object the tween belongs to; SetTarget is what
    // ties its life to the component.
    Tweens::To<float>([&] { return v; }, [&](const float&) { ++setterCalls; }, 1.0f, 1)->SetTarget(probe);
    Frames(1);
    EXPECT_EQ(setterCalls, 1);
    holder->Destroy();
    Frames(3);
    // Not even the first frame after Destroy steps the tween, although the node is only deleted at
    // the end of that frame.
    EXPECT_EQ(setterCalls, 1);
}

TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](const float& x) { scaled = x; }, 1.0f, 1)->SetEase(Ease::Linear);
    Tweens::To<float>([&] { return unscaled; }, [&](const float& x) { unscaled = x; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        .SetUpdate(true);
    player.SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(TweenTest, PauseRestartAndKeptTweens) {
    float v = 0;
    int completions = 0;
    auto t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f);
    // Without auto-kill the finished tween stays with the manager, which is what lets Restart play
    // it again below.
    t->SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(2);
    t->Pause();
    Frames(5);
    // Two frames are 0.2 s of 0.5 s, so 0.4; the five paused frames add nothing.
    EXPECT_NEAR(v, 0.4f, 1e-4);
    t->Play();
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FLOAT_EQ(v, 1);
    v = 5;  // restart replays the first start value, not what the target holds now
    t->Restart();
    // Restart writes the start value at once, before a frame has run, and so overwrites the 5.
    EXPECT_FLOAT_EQ(v, 0);
    Frames(5);
    // The second run fires OnComplete again; the callback is not used up by the first.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, FromPlaysTowardsTheCurrentValue) {
    node->SetLocalPosition({5, 0, 0});
    Tweens::LocalMoveX(node, 0, 1)->SetEase(Ease::Linear).SetEase(Ease::Linear);
    auto t = Tweens::LocalMoveY(node, 0, 1);
    // From sets the start to -10 and leaves 0, where the node already is, as the end. Half way is
    // -5.
    t->From(-10).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(node->LocalPosition().y, -5, 1e-4);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAndReportsWaypoints) {
    node->SetPosition({0, 0, 0});
    std::vector<int> reported;
    // The node's own position is the first point of the path and has index 0, so the three points
    // given are 1 to 3. The three sides add up to 30 units, covered at 10 units a second.
    auto t = Tweens::PathMove(node, {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 3);
    t->OnWaypointChange([&](int i) { reported.push_back(i); }).SetEase(Ease::Linear);
    // 15 units are the whole first side and half of the second, which is (10, 5). Points 0 and 1
    // have been passed by then.
    Frames(15);  // 15 of the 30 units
    EXPECT_NEAR(node->Position().x, 10, 1e-3);
    EXPECT_NEAR(node->Position().y, 5, 1e-3);
    EXPECT_EQ(reported, (std::vector<int>{0, 1}));
    Frames(15);
    EXPECT_NEAR(node->Position().x, 0, 1e-3);
    EXPECT_NEAR(node->Position().y, 10, 1e-3);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(t->PathLength(), 30);
}

TEST_F(TweenTest, ZeroDurationCompletesInItsFirstFrame) {
    float v = 0;
    int completions = 0;
    Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 3.0f, 0)->OnComplete([&] { ++completions; });
    // A loop of no length uses up no time, so carrying the leftover from loop to loop would never
    // end. The empty setter keeps this tween from writing the v that the first one is checked by.
    Tweens::To<float>([&] { return v; }, [&](const float&) {}, 3.0f, 0)->SetLoops(-1);  // must not hang
    Frames(1);
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensMadeInsideCallbacksStartNextFrame) {
    float a = 0, b = 0;
    Tweens::To<float>([&] { return a; }, [&](const float& x) { a = x; }, 1.0f, 0.1f)->OnComplete([&] {
        Tweens::To<float>([&] { return b; }, [&](const float& x) { b = x; }, 1.0f, 1)->SetEase(Ease::Linear);
    });
    // The first tween finishes in this frame and its callback makes the second. That one is not
    // stepped in the same pass, so b is still 0 and reaches 0.1 a frame later.
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Frames(1);
    EXPECT_NEAR(b, 0.1f, 1e-4);
}

TEST_F(TweenTest, RoutinesCanWaitForATween) {
    struct Owner : Component {};
    auto* owner = node->AddComponent<Owner>();
    std::vector<unsigned long long> resumed;
    TweenPtr t = Tweens::LocalMoveX(node, 10, 0.3f);
    // The tween and the list are passed as parameters because a coroutine keeps its parameters in
    // its own frame, while captures would belong to the lambda object.
    auto routine = [](TweenPtr tween, std::vector<unsigned long long>* out) -> Routine {
        WaitRequest wait(Tweens::Completion(tween));
        co_await wait;
        out->push_back(Time::FrameCount());
    };
    owner->StartRoutine(routine(t, &resumed));
    Frames(5);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_LE(resumed[0], 5u);
    // 0.3 s needs three frames of 0.1 s, so the routine cannot resume earlier. The upper bound
    // leaves room for a wait that is noticed a frame or two later.
    EXPECT_GE(resumed[0], 3u);
}

TEST_F(TweenTest, EachPlayerHasItsOwnManager) {
    Tweens::LocalMoveX(node, 10, 1);
    EXPECT_EQ(Tweens::Manager().Count(), 1u);
    {
        Player other;
        // A new player becomes the current one as it is made, so the count is that of its own,
        // empty manager. The tween made above is still held by the first.
        EXPECT_EQ(Tweens::Manager().Count(), 0u);
    }
    player.MakeCurrent();
    EXPECT_EQ(Tweens::Manager().Count(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A kept tween replayed with new values plays as a new tween made at that moment would: made or replayed
// from inside another tween's step (a drag replayed by a tween), it first moves in the next frame; replayed
// between frames, in the next frame's step. Either way the value it writes frame by frame is the new tween's.
TEST_F(TweenTest, AReplayedTweenMovesFromTheStepANewTweenWouldTake) {
    for (bool fromInsideATween : {false, true}) {
        std::vector<float> replayed, fresh;
        // The same scene is played twice, once replaying the kept tween and once killing it and
        // making a new one; the two lists must come out the same.
        for (bool reuse : {true, false}) {
            node->SetLocalScale({1, 1, 1});
            // The trigger comes first in the manager's list, the kept tween after it.
            int steps = 0;
            bool armed = false;
            // Lasts 100 s so that it is still running in every frame of the test. It stands before
            // the kept tween in the list, so a change made in its step comes before the kept
            // tween's turn in that same pass.
            auto trigger = Tweens::To<float>([] { return 0.0f; }, [&](const float&) { ++steps; }, 1, 100);
            TweenerPtr<Vec3> kept = Tweens::Scale(node, 2.0f, 0.4f);
            kept->SetAutoKill(false).SetEase(Ease::Linear);
            Frames(6);  // completed, still held
            ASSERT_TRUE(kept->IsActive());
            auto change = [&] {
                // The kept tween has finished at 2, so both ways run x from 2 to 1 in 0.4 s.
                // Changed between frames, that reads 1.75, 1.5, 1.25, 1, 1; changed inside the
                // trigger, 2, 1.75, 1.5, 1.25, 1.
                const Vec3 now = node->LocalScale();
                if (reuse) {
                    kept->ChangeValues(now, Vec3{1, 1, 1});
                    Tweens::Replay(*kept);
                } else {
                    kept->Kill();
                    Tweens::Scale(node, 1.0f, 0.4f)->SetEase(Ease::Linear);
                }
            };
            if (fromInsideATween) {
                trigger->OnUpdate([&] {
                    // Changes once only. Starting over in every frame would hold the value at its
                    // start.
                    if (armed) change();
                    armed = false;
                });
                armed = true;
            } else {
                change();
            }
            auto& out = reuse ? replayed : fresh;
            for (int i = 0; i < 5; ++i) {
                player.RunFrame(0.1f);
                out.push_back(node->LocalScale().x);
            }
            // Neither ends by itself: the trigger has most of its 100 s left and the kept tween
            // has no auto-kill. Left alive, the trigger would call lambdas that refer to locals of
            // a finished pass.
            trigger->Kill();
            kept->Kill();
            EXPECT_GT(steps, 0);
        }
        // Compared exactly, without a tolerance, so even a different rounding in one frame counts
        // as a difference.
        EXPECT_EQ(replayed, fresh) << (fromInsideATween ? "inside a tween" : "between frames");
        EXPECT_FLOAT_EQ(replayed.back(), 1.0f);
    }
}

}  // namespace
}  // namespace engine
