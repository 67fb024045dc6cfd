/*
 * Drives tween sequences through a Player with simulated frames of fixed length and checks the
 * tweened values, the order of callbacks and the frame each one fires in. A test builds its
 * sequence first, then steps the player, which advances the sequence without the test touching it.
 * Linear tweens write straight into the test's local variables, so expected values are simple
 * proportions of elapsed time. Callbacks append to a shared log, usually with the frame number
 * attached, so one comparison covers both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The test framework constructs a new fixture for each test, so the log starts empty and the first
// frame run is logged as 1.
class SequenceTest : public ::testing::Test {
protected:
    Player player;
    std::vector<std::string> log;
    unsigned long long Frame() const { return player.GetTime().frameCount; }
    // At the default step, n frames after building a sequence its clock reads n * 0.1 s, which is
    // how the frame counts below translate to times.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) player.RunFrame(dt);
    }
    // The getter and setter hold v by reference, so v must outlive any frame that advances the
    // tween. The getter lets the start value be read when the tween starts rather than here, which
    // chained steps on one variable depend on.
    TweenerPtr<float> Linear(float& v, float end, float duration) {
        auto t = Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    // The name is copied into the closure, but the frame number is read when the callback fires,
    // not when it is created.
    TweenCallback Mark(std::string name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(Frame())); };
    }
};

TEST_F(SequenceTest, InsertJoinIntervalAndCallbacksFireAtTheirFrames) {
    float a = 0, b = 0, c = 0, d = 0;
    auto s = Tweens::MakeSequence();
    s->Append(Linear(a, 1, 0.25f));        // 0 .. 0.25
    s->Join(Linear(b, 1, 0.5f));           // 0 .. 0.5
    s->AppendCallback(Mark("afterJoin"));  // 0.5
    s->AppendInterval(0.2f);               // 0.5 .. 0.7
    s->Append(Linear(c, 1, 0.1f));         // 0.7 .. 0.8
    s->Insert(0.15f, Linear(d, 2, 0.1f));  // 0.15 .. 0.25
    s->InsertCallback(0.3f, Mark("at0.3"));
    s->OnComplete(Mark("done"));
    // Only the appended and joined steps set the length here: 0.5 + 0.2 + 0.1. The inserted tween
    // and callback end earlier, so they add nothing.
    EXPECT_FLOAT_EQ(s->Duration(), 0.8f);

    Frames(2);  // t = 0.2
    // a is 0.2 / 0.25 = 0.8 and b is 0.2 / 0.5 = 0.4. d started at 0.15, so it is halfway through
    // its 0.1 s towards 2.
    EXPECT_NEAR(a, 0.8f, 1e-4);
    EXPECT_NEAR(b, 0.4f, 1e-4);
    EXPECT_NEAR(d, 1.0f, 1e-4);
    Frames(1);  // t = 0.3
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(d, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"at0.3@3"}));
    Frames(2);  // t = 0.5
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(log.back(), "afterJoin@5");
    Frames(2);  // t = 0.7: the interval holds c back
    EXPECT_NEAR(c, 0, 1e-4);
    Frames(1);  // t = 0.8
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(log.back(), "done@8");
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, ATweenAfterACallbackAtTheSameTimeStartsFromWhatTheCallbackSet) {
    float v = 0, before = 5;
    auto s = Tweens::MakeSequence();
    s->AppendInterval(0.1f);
    s->Append(Linear(before, 10, 0.2f));  // put before the callback: starts from its own value
    s->InsertCallback(0.1f, [&v, &before] {
        v = 0.5f;
        before = 0;
    });
    s->Join(Linear(v, 1, 0.2f));  // after it, at the same time: starts from 0.5
    Frames(2);                    // t = 0.2, halfway
    EXPECT_NEAR(v, 0.75f, 1e-4);
    // From 5 to 10, halfway is 7.5; had it started from the 0 the callback wrote, it would be 5
    // here.
    EXPECT_NEAR(before, 7.5f, 1e-4) << "the callback's write came after this tween had started";
    Frames(2);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FLOAT_EQ(before, 10);
}

TEST_F(SequenceTest, LeftoverOfAFinishedStepIsCarriedIntoTheNextInTheSameFrame) {
    float v = 0;
    std::vector<float> atSecondStart;
    auto s = Tweens::MakeSequence();
    s->Append(Linear(v, 1, 0.25f));
    auto second = Linear(v, 3, 1.0f);
    second->OnStart([&] { atSecondStart.push_back(v); });
    s->Append(second);
    Frames(3);  // 0.3 s: 0.25 for the first step, 0.05 into the second
    ASSERT_EQ(atSecondStart.size(), 1u);
    EXPECT_FLOAT_EQ(atSecondStart[0], 1);  // the second step started from the first one's end value
    EXPECT_NEAR(v, 1 + 2 * 0.05f, 1e-4);
}

TEST_F(SequenceTest, StartDelayAndAFrameThatSpansSeveralSteps) {
    float v = 0;
    auto s = Tweens::MakeSequence();
    s->SetDelay(0.5f);
    s->AppendCallback(Mark("start"));
    s->Append(Linear(v, 1, 0.1f));
    s->AppendCallback(Mark("mid"));
    s->Append(Linear(v, 0, 0.1f));
    s->AppendCallback(Mark("end"));
    // Four frames make 0.4 s, still inside the 0.5 s delay, so even the callback at time 0 has not
    // fired. The next frame brings the clock to 1.4 s, well past the 0.2 s of steps.
    Frames(4);
    EXPECT_TRUE(log.empty());
    Frames(1, 1.0f);  // one long frame runs everything in order
    EXPECT_EQ(log, (std::vector<std::string>{"start@5", "mid@5", "end@5"}));
    EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(SequenceTest, PausedFromItsOwnCallbackAndResumedLater) {
    float v = 0;
    SequencePtr s = Tweens::MakeSequence();
    s->Append(Linear(v, 1, 0.2f));
    // Captures the local pointer by reference, so the callback can pause its own sequence without
    // the closure holding a second pointer to it.
    s->AppendCallback([&] {
        log.push_back("hold");
        s->Pause();
    });
    s->Append(Linear(v, 2, 0.2f));
    s->OnComplete(Mark("done"));
    Frames(3);  // the frame that reaches 0.2 stops at the callback
    EXPECT_EQ(log, (std::vector<std::string>{"hold"}));
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(s->IsPlaying());
    // Paused frames do not move the sequence but still count, so the end falls in frame 3 + 10 + 2
    // = 15.
    Frames(10);
    EXPECT_FLOAT_EQ(v, 1);
    s->Play();
    Frames(1);
    EXPECT_NEAR(v, 1.5f, 1e-4);  // resumes at the callback, which does not fire again
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hold", "done@15"}));
}

TEST_F(SequenceTest, KeptSequenceRestartsFromItsBeginning) {
    Node* n = player.GetScene().CreateNode("Pulse");
    auto s = Tweens::MakeSequence();
    s->Append(Tweens::Scale(n, 1.1f, 0.1f));
    s->Append(Tweens::Scale(n, 1.0f, 0.1f));
    // Needed for Restart below: the sequence has to stay active after completing instead of being
    // killed.
    s->SetAutoKill(false);
    int done = 0;
    s->OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_NEAR(n->LocalScale().x, 1.1f, 1e-4);
    // The first of these two frames completes the sequence at 0.2 s; the second shows that a kept
    // sequence does not complete again while idle.
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(s->IsActive());
    for (int round = 0; round < 2; ++round) {
        s->Restart();
        Frames(1);
        EXPECT_NEAR(n->LocalScale().x, 1.1f, 1e-4);
        Frames(1);
        EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-4);
    }
    // One completion from the first run and one from each of the two restarts, so OnComplete
    // survives a restart.
    EXPECT_EQ(done, 3);
}

TEST_F(SequenceTest, BuiltByOneFilledByAnotherBeforeItPlays) {
    float v = 0;
    auto s = Tweens::MakeSequence();
    // Another component appends to it in the same frame, before the first advance.
    s->AppendCallback(Mark("box"));
    s->AppendInterval(0.5f);
    s->AppendCallback(Mark("shown"));
    s->Append(Linear(v, 1, 0.1f));
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"box@1", "shown@5"}));
    Frames(1);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRemainingCallbacks) {
    float v = 0;
    auto s = Tweens::MakeSequence();
    // Uses the sequence's own address as its id, so the Kill by pointer below matches this
    // sequence alone and returns 1.
    s->SetId(s.get());
    s->Append(Linear(v, 4, 1));
    s->AppendCallback(Mark("cb"));
    s->OnComplete(Mark("done"));
    Frames(2);
    EXPECT_EQ(Tweens::Kill(static_cast<const void*>(s.get()), true), 1);
    EXPECT_FLOAT_EQ(v, 4);
    // Both callbacks carry frame 2 because completion runs them inside the Kill call, without
    // waiting for another frame.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@2", "done@2"}));
    EXPECT_FALSE(s->IsActive());

    float w = 0;
    auto quiet = Tweens::MakeSequence();
    quiet->Append(Linear(w, 4, 1));
    quiet->OnComplete(Mark("never"));
    Frames(2);
    quiet->Kill();
    Frames(10);
    // Killed without completion, w stays where 0.2 s of a 1 s tween to 4 left it: 0.2 * 4 = 0.8.
    // The log keeps its two earlier entries.
    EXPECT_NEAR(w, 0.8f, 1e-4);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackAndForth) {
    float v = 0;
    auto s = Tweens::MakeSequence();
    s->Append(Linear(v, 1, 0.5f));
    s->Append(Linear(v, 3, 0.5f));
    s->SetLoops(-1, LoopType::Yoyo);
    // Five frames are 0.5 s, one step each time: forward to 1 and 3, back through 1 to 0, then
    // forward again.
    const float expect[] = {1, 3, 1, 0, 1, 3};
    for (float e : expect) {
        Frames(5);
        EXPECT_NEAR(v, e, 1e-3);
    }
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksEveryLoop) {
    float v = 0;
    auto s = Tweens::MakeSequence();
    s->AppendCallback(Mark("go"));
    s->Append(Linear(v, 1, 0.2f));
    s->SetLoops(3);
    // Loops begin at 0, 0.2 and 0.4 s. The first callback waits for frame 1, while the later ones
    // fire in frames 2 and 4, which reach those times exactly.
    Frames(6);
    // A loop ends and the next begins in the same frame, so its first callback fires in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"go@1", "go@2", "go@4"}));
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(SequenceTest, NestedTweensLeaveTheManagerAndCannotBeAddedTwice) {
    float v = 0;
    auto step = Linear(v, 1, 0.2f);
    auto s = Tweens::MakeSequence();
    // Appending hands the step over to the sequence. If the manager kept advancing it as well, v
    // would move twice per frame.
    s->Append(step);
    auto other = Tweens::MakeSequence();
    other->Append(step);  // already in a sequence: ignored
    EXPECT_EQ(other->StepCount(), 0u);
    Frames(1);
    EXPECT_EQ(Tweens::Manager().Count(), 1u);  // `s` only: the empty one completed at once
    EXPECT_NEAR(v, 0.5f, 1e-4);                // moved once per frame, by the sequence
}

TEST_F(SequenceTest, StaggeredFlightsCompleteInOrderAndTheSequenceEndsAfterTheLast) {
    // Five coins leave 0.1 s apart and fly 0.6666667 s each, on a path; the last lands at 1.0666667 s.
    Node* effect = player.GetScene().CreateNode("CoinFly");
    std::vector<int> landed;
    auto s = Tweens::MakeSequence();
    // Coins are added last to first, so the landing order checked below must come from their
    // insert times, not from the order of the calls.
    for (int i = 4; i >= 0; --i) {
        Node* coin = effect->CreateChild("Coin" + std::to_string(i));
        coin->SetActive(false);
        const float at = static_cast<float>(i) * 0.1f;
        // Inserted ahead of the two tweens at the same time, so the coin is already active when
        // they start.
        s->InsertCallback(at, [coin] { coin->SetActive(true); });
        auto path = Tweens::PathMove(coin, {{50, 50, 0}, {100, 0, 0}}, 0.6666667f);
        path->OnComplete([&landed, i] { landed.push_back(i); }).SetEase(Ease::Linear);
        s->Insert(at, path);
        s->Insert(at, Tweens::Scale(coin, 1.0f, 0.6666667f));
    }
    s->SetTarget(effect);
    s->OnComplete(Mark("callback"));
    EXPECT_NEAR(s->Duration(), 1.0666667f, 1e-5);
    // 80 frames cover about 1.33 s, beyond the end at 1.0666667 s, which is frame 64 at 60 frames
    // per second.
    for (int i = 0; i < 80; ++i) player.RunFrame(1.0f / 60);
    EXPECT_EQ(landed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(log, (std::vector<std::string>{"callback@64"}));
    EXPECT_NEAR(effect->Find("Coin4")->Position().x, 100, 1e-3);
}

TEST_F(SequenceTest, ToastTimeline) {
    Node* toast = player.GetScene().CreateNode("Toast");
    float alpha = 1;
    auto s = Tweens::MakeSequence();
    s->Append(Tweens::Scale(toast, Vec3{1.2f, 1.2f, 1}, 0.1f));
    s->Append(Tweens::Scale(toast, Vec3{1, 1, 1}, 0.15f));
    s->AppendInterval(1);
    s->Append(Tweens::LocalMoveY(toast, 400, 0.35f));
    // Joins the move, so the fade also starts at 0.1 + 0.15 + 1 = 1.25 s and ends at 1.5 s, 0.1 s
    // before the move does.
    s->Join(Linear(alpha, 0, 0.25f));
    s->AppendCallback(Mark("clear"));
    EXPECT_NEAR(s->Duration(), 1.6f, 1e-5);
    Frames(15);  // 1.5 s: moving, already faded out
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_LT(toast->LocalPosition().y, 400);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"clear@16"}));
    EXPECT_FLOAT_EQ(toast->LocalPosition().y, 400);
}

TEST_F(SequenceTest, DestroyedTargetOfASequenceStopsIt) {
    Node* effect = player.GetScene().CreateNode("Effect");
    Node* coin = effect->CreateChild("Coin");
    auto s = Tweens::MakeSequence();
    s->Append(Tweens::LocalMoveX(coin, 100, 1));
    s->AppendCallback(Mark("arrived"));
    // The target is the parent, not the coin being moved, so destroying the parent is what ends
    // the sequence.
    s->SetTarget(effect);
    Frames(2);
    effect->Destroy();
    // Two more seconds would take the 1 s move past its end, so an empty log means the sequence
    // stopped rather than not having got there yet.
    Frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s->IsActive());
}

}  // namespace
}  // namespace engine
