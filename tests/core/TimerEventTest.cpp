/*
 * Runs the static timer list frame by frame to check when callbacks fire and what happens when a
 * callback changes the list during the walk. A timer is known by its Action, the pair of object
 * and method, so a freshly built equal Action finds, blocks or removes it. The list outlives any
 * single test, which is why the fixture clears it both before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimerEvent.h"
#include "engine/loop/Player.h"

using game::Action;
using game::TimerEvent;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the frame number of each firing and, if a log is given, its name. The log and the frame
// counter are borrowed pointers; log may be null when only the timing matters.
struct Counter {
    Counter(std::vector<std::string>* l, std::string n, unsigned long long* f) : log(l), name(std::move(n)), frame(f) {}
    std::vector<std::string>* log;
    std::string name;
    unsigned long long* frame;
    std::vector<unsigned long long> firedAt;
    void Fire() {
        firedAt.push_back(*frame);
        if (log) log->push_back(name);
    }
    // Does the same as Fire, but as a second method it gives the same object a second timer
    // identity.
    void FireAgain() { Fire(); }
};

class TimerEventTest : public ::testing::Test {
protected:
    void SetUp() override { TimerEvent::Clear(); }
    void TearDown() override { TimerEvent::Clear(); }
    // One frame of the player, then the tick as the game manager runs it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.RunFrame(kFrame);
            // Counted before the tick, so a callback that fires in the very first tick records
            // frame 1.
            ++frame;
            TimerEvent::Update();
        }
    }
    engine::Player player;
    unsigned long long frame = 0;
};

TEST_F(TimerEventTest, HalfAndWholeSecondOneShotsAtSixtyFrames) {
    Counter half{nullptr, "half", &frame}, whole{nullptr, "whole", &frame};
    TimerEvent::Add(0.5f, Action<>(&half, &Counter::Fire), false);
    TimerEvent::Add(1.0f, Action<>(&whole, &Counter::Fire), false);
    Frames(70);
    ASSERT_EQ(half.firedAt.size(), 1u);
    ASSERT_EQ(whole.firedAt.size(), 1u);
    // One frame of slack, because thirty float steps of 1/60 s may add up to slightly less than
    // 0.5 s and push the firing to the next frame.
    EXPECT_NEAR(static_cast<double>(half.firedAt[0]), 30, 1);
    EXPECT_NEAR(static_cast<double>(whole.firedAt[0]), 60, 1);
    EXPECT_EQ(TimerEvent::Count(), 0u);
}

TEST_F(TimerEventTest, RepeatingTimerRearmsWithoutOvershoot) {
    Counter tick{nullptr, "tick", &frame};
    TimerEvent::Add(0.1f, Action<>(&tick, &Counter::Fire), true);
    Frames(60);
    // 0.1 s is 6 frames; each firing drops the overshoot, so 1 s fires 8 to 10 times.
    EXPECT_GE(tick.firedAt.size(), 8u);
    // Firing on each sixth frame gives 60 / 6 = 10. If rounding delays each firing to the seventh
    // frame, 60 / 7 gives 8.
    EXPECT_LE(tick.firedAt.size(), 10u);
    EXPECT_EQ(TimerEvent::Count(), 1u);
}

// Removes its own timer from inside its callback, while the list is still being walked.
struct SelfRemover {
    std::vector<std::string>* log;
    void Fire() {
        log->push_back("self");
        TimerEvent::Remove(Action<>(this, &SelfRemover::Fire));
    }
};

TEST_F(TimerEventTest, SelfRemovingRepeatingTimerFiresOnceAndLeavesOthersAlone) {
    std::vector<std::string> log;
    Counter before{&log, "before", &frame}, after{&log, "after", &frame};
    SelfRemover self{&log};
    TimerEvent::Add(0, Action<>(&before, &Counter::Fire), true);
    TimerEvent::Add(0, Action<>(&self, &SelfRemover::Fire), true);
    TimerEvent::Add(0, Action<>(&after, &Counter::Fire), true);
    Frames(2);
    // Period 0 fires every frame; the walk neither skips "after" nor revisits anything.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "self", "after", "before", "after"}));
    EXPECT_EQ(TimerEvent::Count(), 2u);
}

TEST_F(TimerEventTest, DuplicateAddKeepsTheFirstPeriodAndFreshCallbackRemoves) {
    Counter c{nullptr, "c", &frame};
    TimerEvent::Add(0.5f, Action<>(&c, &Counter::Fire), false);
    // The same object and method as above, so this call is ignored, and with it the shorter period
    // and the repeat flag.
    TimerEvent::Add(0.1f, Action<>(&c, &Counter::Fire), true);
    EXPECT_EQ(TimerEvent::Count(), 1u);
    TimerEvent::Add(0.1f, Action<>(&c, &Counter::FireAgain), false);  // another method: another timer
    EXPECT_EQ(TimerEvent::Count(), 2u);
    TimerEvent::Remove(Action<>(&c, &Counter::FireAgain));
    // 20 frames are well past 0.1 s (6 frames) but short of 0.5 s (30 frames), so silence here
    // shows that neither the ignored period nor the removed timer is active.
    Frames(20);
    EXPECT_TRUE(c.firedAt.empty());
    Frames(15);
    ASSERT_EQ(c.firedAt.size(), 1u);
    EXPECT_NEAR(static_cast<double>(c.firedAt[0]), 30, 1);
    TimerEvent::Remove(Action<>(&c, &Counter::Fire));  // not registered any more: ignored
}

// Adds a timer for another object during the walk. With period 0 the child is due at once, so it
// shows whether the walk reaches entries appended behind it.
struct Spawner {
    std::vector<std::string>* log;
    Counter* child;
    void Fire() {
        log->push_back("spawner");
        TimerEvent::Add(0, Action<>(child, &Counter::Fire), false);
    }
};

struct Restarter {
    std::vector<std::string>* log;
    void Fire() {
        log->push_back("restart");
        // The restart pattern: a one-shot that puts itself back is a new timer, not removed again.
        TimerEvent::Remove(Action<>(this, &Restarter::Fire));
        TimerEvent::Add(1.0f, Action<>(this, &Restarter::Fire), false);
    }
};

TEST_F(TimerEventTest, TimersAddedDuringAWalkRunInTheSameWalk) {
    std::vector<std::string> log;
    Counter child{&log, "child", &frame};
    Spawner spawner{&log, &child};
    TimerEvent::Add(0, Action<>(&spawner, &Spawner::Fire), false);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "child"}));
    EXPECT_EQ(TimerEvent::Count(), 0u);

    log.clear();
    Restarter restarter{&log};
    TimerEvent::Add(0, Action<>(&restarter, &Restarter::Fire), false);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"restart"}));
    EXPECT_TRUE(TimerEvent::Contains(Action<>(&restarter, &Restarter::Fire)));
    // Steps given by hand instead of taken from the player: 0.5 s leaves the 1 s timer waiting,
    // and a further 0.6 s takes it past 1 s.
    TimerEvent::Update(0.5f);
    EXPECT_EQ(log.size(), 1u);
    TimerEvent::Update(0.6f);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
