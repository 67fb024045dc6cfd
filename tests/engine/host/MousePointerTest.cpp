// The window's mouse fed to the game as one finger: every press ends in exactly one release, also when the
// window loses sight of the pointer in the middle of a drag.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/MousePointer.h"

namespace engine {
namespace {

struct MousePointerTest : ::testing::Test {
    InputState input;
    MousePointer mouse{input};

    // The events the next frame sees.
    std::vector<PointerEvent> Frame() {
        input.BeginFrame();
        return input.PointerEvents();
    }
    static bool Is(const PointerEvent& e, PointerPhase phase, Vec2 at) { return e.phase == phase && e.position == at; }
};

TEST_F(MousePointerTest, APressDragAndReleaseArriveAsTheyHappened) {
    mouse.Move({5, 5}, false);  // hovering
    mouse.Press({10, 10});
    mouse.Move({20, 10}, true);
    mouse.Release({30, 10});
    const auto events = Frame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(Is(events[0], PointerPhase::Move, {5, 5}));
    EXPECT_TRUE(Is(events[1], PointerPhase::Down, {10, 10}));
    EXPECT_TRUE(Is(events[2], PointerPhase::Move, {20, 10}));
    EXPECT_TRUE(Is(events[3], PointerPhase::Up, {30, 10}));
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(MousePointerTest, ADragThatLeavesTheWindowIsLiftedWhereItWasLastSeen) {
    mouse.Press({10, 10});
    mouse.Move({90, 10}, true);
    mouse.Lost();
    mouse.Lost();              // the focus goes too: still one release
    mouse.Release({400, 10});  // the button comes up outside, reported by a captured mouse
    const auto events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(Is(events[2], PointerPhase::Up, {90, 10}));
    EXPECT_FALSE(mouse.Held());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(MousePointerTest, AHeldMouseReportedOutsideTheWindowIsLiftedAtItsLastPointInside) {
    mouse.Press({10, 10});
    mouse.Move({90, 10}, true);
    mouse.Move({-5, 10}, true, false);
    mouse.Move({-40, 10}, true, false);
    mouse.Release({-60, 10});
    const auto events = Frame();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_TRUE(Is(events[2], PointerPhase::Up, {90, 10}));
    for (size_t i = 3; i < events.size(); ++i) EXPECT_EQ(events[i].phase, PointerPhase::Move);
}

TEST_F(MousePointerTest, AReleaseTheWindowNeverSawIsMadeUpBeforeTheNextMotionOrPress) {
    mouse.Press({10, 10});
    mouse.Move({50, 10}, true);
    mouse.Move({60, 12}, false);  // back in the window, the button already up
    auto events = Frame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(Is(events[2], PointerPhase::Up, {50, 10}));
    EXPECT_TRUE(Is(events[3], PointerPhase::Move, {60, 12}));

    mouse.Press({10, 10});
    mouse.Press({70, 70});  // a second press without the first release
    events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(Is(events[0], PointerPhase::Down, {10, 10}));
    EXPECT_TRUE(Is(events[1], PointerPhase::Up, {10, 10}));
    EXPECT_TRUE(Is(events[2], PointerPhase::Down, {70, 70}));
}

}  // namespace
}  // namespace engine
