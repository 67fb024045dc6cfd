/*
 * Checks in which frame a coroutine goes on after each kind of wait, and how routines end. A
 * routine is started through a component, which becomes its owner; Player::RunFrame then moves it
 * on until it finishes, is stopped or loses its owner. The small routines at the top report
 * through a pointer the frame number at which they resumed, and the tests run frames and compare.
 * That number counts from 1 because the routines start before the first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// An empty component: all the tests need from it is something that can own routines.
class Owner : public Component {
    ENGINE_COMPONENT(Owner)
};

// A request whose end the test decides by setting the flag, with no real loading behind it.
struct FlagRequest : AsyncRequest {
    bool done = false;
    bool IsDone() const override { return done; }
};

// The frame (1-based) in which the routine resumed after its wait, for a routine started before frame 1.
struct Case {
    const char* name;
    // A function rather than a finished routine, because the routine needs the address of a result
    // variable that exists only inside the test loop.
    std::function<Routine(unsigned long long* resumed)> make;
    unsigned long long expectedFrame;
};

Routine AfterNextFrame(unsigned long long* resumed) {
    co_await NextFrame();
    *resumed = Time::FrameCount();
}
Routine AfterHalfSecond(unsigned long long* resumed) {
    // The wait is a named object here, while the other routines await temporaries; both forms have
    // to work.
    WaitSeconds wait(0.5);
    co_await wait;
    *resumed = Time::FrameCount();
}
Routine AfterZeroSeconds(unsigned long long* resumed) {
    co_await WaitSeconds(0);
    *resumed = Time::FrameCount();
}
Routine AfterOneRealSecond(unsigned long long* resumed) {
    co_await WaitRealSeconds(1.0);
    *resumed = Time::FrameCount();
}
Routine AfterFrameTen(unsigned long long* resumed) {
    // The condition first holds while frame 10 runs, and the routine goes on in that same frame,
    // not in the one after.
    co_await WaitUntil([] { return Time::FrameCount() >= 10; });
    *resumed = Time::FrameCount();
}
Routine AfterTwoNextFrames(unsigned long long* resumed) {
    co_await NextFrame();
    co_await NextFrame();
    *resumed = Time::FrameCount();
}
// With 0 frames the loop body is skipped and the routine ends without ever suspending.
Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}
Routine AfterChild(unsigned long long* resumed) {
    // The child's three waits end in frame 3, and the parent goes on in that same frame: returning
    // from a child costs no extra one.
    co_await Child(3);
    *resumed = Time::FrameCount();
}
Routine AfterInstantChild(unsigned long long* resumed) {
    co_await Child(0);  // finishes at once: no pause at all
    *resumed = Time::FrameCount();
}

}  // namespace

TEST(Routine, WaitsResumeOnTheRightFrame) {
    // Started before the first frame (time 0); each frame adds 1/60 s.
    const std::vector<Case> cases = {
        {"next frame", AfterNextFrame, 1},
        {"two next frames", AfterTwoNextFrames, 2},
        {"0.5 s", AfterHalfSecond, 30},
        {"0 s waits one frame", AfterZeroSeconds, 1},
        {"1 real second", AfterOneRealSecond, 60},
        {"until frame 10", AfterFrameTen, 10},
        {"child of 3 frames", AfterChild, 3},
        {"instant child", AfterInstantChild, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
        unsigned long long resumed = 0;
        owner->StartRoutine(c.make(&resumed));
        // Stops as soon as a frame number is written, or after 120 frames. The instant child
        // writes 0 during StartRoutine, so its case runs all 120 frames and must still read 0.
        for (int f = 0; f < 120 && resumed == 0; ++f) player.RunFrame(kDt);
        EXPECT_EQ(resumed, c.expectedFrame);
    }
}

TEST(Routine, ScaledWaitsFollowTheTimeScale) {
    Player player;
    player.SetTimeScale(0.5f);
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    unsigned long long scaled = 0, real = 0;
    owner->StartRoutine(AfterHalfSecond(&scaled));
    owner->StartRoutine(AfterOneRealSecond(&real));
    for (int f = 0; f < 120; ++f) player.RunFrame(kDt);
    EXPECT_EQ(scaled, 60u);  // half speed: 0.5 scaled seconds take 60 frames
    // Real seconds ignore the time scale: 60 frames of 1/60 s make one second.
    EXPECT_EQ(real, 60u);
}

TEST(Routine, RunsAtOnceUpToTheFirstWait) {
    Player player;
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    int step = 0;
    // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps its
    // parameters in its own frame, but captures stay in the lambda object, which may be gone when
    // the coroutine resumes.
    auto body = [](int* s) -> Routine {
        *s = 1;
        co_await NextFrame();
        *s = 2;
    };
    RoutineId id = owner->StartRoutine(body(&step));
    // The part before the first wait has already run inside StartRoutine, with no frame in
    // between.
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(player.Routines().IsRunning(id));
    player.RunFrame(kDt);
    EXPECT_EQ(step, 2);
    // Reaching the end of the body is enough to end the routine; its id then counts as not
    // running.
    EXPECT_FALSE(player.Routines().IsRunning(id));
}

TEST(Routine, EndOfFrameRunsAfterLateHooks) {
    Player player;
    std::vector<std::string> order;
    player.AddLateHook(hook_order::kDraw, [&] { order.push_back("draw"); });
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    auto body = [](std::vector<std::string>* o) -> Routine {
        co_await WaitEndOfFrame();
        o->push_back("end of frame " + std::to_string(Time::FrameCount()));
        co_await WaitEndOfFrame();  // asked during the end step: the next frame's end
        o->push_back("end of frame " + std::to_string(Time::FrameCount()));
    };
    owner->StartRoutine(body(&order));
    player.RunFrame(kDt);
    player.RunFrame(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"draw", "end of frame 1", "draw", "end of frame 2"}));
}

TEST(Routine, WaitsForAnAsyncRequest) {
    Player player;
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    auto request = std::make_shared<FlagRequest>();
    bool resumed = false;
    auto body = [](std::shared_ptr<FlagRequest> r, bool* out) -> Routine {
        WaitRequest wait(r);
        co_await wait;
        *out = true;
    };
    owner->StartRoutine(body(request, &resumed));
    for (int i = 0; i < 5; ++i) player.RunFrame(kDt);
    EXPECT_FALSE(resumed);
    // Set between two frames, so the very next frame has to notice it.
    request->done = true;
    player.RunFrame(kDt);
    EXPECT_TRUE(resumed);
}

TEST(Routine, DiesWithItsOwner) {
    Player player;
    Node* node = player.GetScene().CreateNode("owner");
    auto* owner = node->AddComponent<Owner>();
    auto alive = std::make_shared<int>(0);
    // Does not keep the int alive itself, so it tells when the last owner has let go.
    std::weak_ptr<int> watch = alive;
    int ticks = 0;
    auto body = [](std::shared_ptr<int> keep, int* t) -> Routine {
        // The pointer stays set, so the loop has no end of its own; only destroying the coroutine
        // stops it.
        for (; keep;) {
            ++*t;
            co_await NextFrame();
        }
    };
    // The move makes the coroutine's parameter the only owner of the int, so the int lives exactly
    // as long as the coroutine frame.
    RoutineId id = owner->StartRoutine(body(std::move(alive), &ticks));
    // A second owner on the same node: destroying the node must end the routines of both
    // components.
    auto* other = node->AddComponent<Owner>();
    RoutineId outer = other->StartRoutine(Child(1000));
    player.RunFrame(kDt);
    // One tick at the start and one in the first frame.
    EXPECT_EQ(ticks, 2);
    node->Destroy();
    player.RunFrame(kDt);  // the routine step of this frame still runs; the destroy comes at its end
    // Read only now because the frame above may still add a tick; from here on the count must
    // stand still.
    int atDestroy = ticks;
    player.RunFrame(kDt);
    EXPECT_EQ(ticks, atDestroy);
    EXPECT_FALSE(player.Routines().IsRunning(id));
    EXPECT_FALSE(player.Routines().IsRunning(outer));
    EXPECT_TRUE(watch.expired());  // the coroutine frame and what it held are gone
}

TEST(Routine, StopOneOrAllOfAnOwner) {
    Player player;
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    RoutineId a = owner->StartRoutine(Child(100));
    RoutineId b = owner->StartRoutine(Child(100));
    RoutineId c = owner->StartRoutine(Child(100));
    owner->StopRoutine(b);
    EXPECT_TRUE(player.Routines().IsRunning(a));
    EXPECT_FALSE(player.Routines().IsRunning(b));
    // Takes the two that are left; b was stopped before and must do no harm.
    owner->StopAllRoutines();
    EXPECT_FALSE(player.Routines().IsRunning(a));
    EXPECT_FALSE(player.Routines().IsRunning(c));
    EXPECT_EQ(player.Routines().Count(), 0u);
}

TEST(Routine, ARoutineMayStopItself) {
    Player player;
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    int after = 0;
    auto body = [](Owner* o, int* a) -> Routine {
        co_await NextFrame();
        // The routine is still executing when it is stopped, so its frame cannot be freed under
        // it: the body runs on to the next wait and is not resumed from there.
        o->StopAllRoutines();
        co_await NextFrame();
        ++*a;  // never reached
    };
    owner->StartRoutine(body(owner, &after));
    for (int i = 0; i < 4; ++i) player.RunFrame(kDt);
    EXPECT_EQ(after, 0);
    // A routine that stopped itself must not stay behind in the list.
    EXPECT_EQ(player.Routines().Count(), 0u);
}

TEST(Routine, AwaitingAStartedRoutineById) {
    Player player;
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<Owner>();
    RoutineId child = owner->StartRoutine(Child(4));
    unsigned long long resumed = 0;
    auto body = [](RoutineId id, unsigned long long* r) -> Routine {
        // Waits for a routine that runs on its own, known only by its id, unlike AfterChild, which
        // awaits the child directly.
        co_await WaitRoutine(id);
        *r = Time::FrameCount();
    };
    owner->StartRoutine(body(child, &resumed));
    for (int i = 0; i < 10; ++i) player.RunFrame(kDt);
    // Child(4) ends in frame 4, and the waiting routine goes on in that same frame.
    EXPECT_EQ(resumed, 4u);
}
