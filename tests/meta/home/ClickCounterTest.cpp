// The bars' click lock: nested locks, and the surplus unlock that leaves the next lock without effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/home/ClickCounter.h"

namespace game {
namespace {

TEST(ClickCounter, LocksNestAndASurplusUnlockSpoilsTheNextLock) {
    // The updates are passed on in order: false adds one to the flag, true takes one off, and
    // clicks are allowed while it is 0 or less.
    struct Case {
        const char* name;
        std::vector<bool> updates;
        bool canClick;
        int flag;
    };
    // For an unlock and then two locks the flag goes 0, -1, 0, 1, so only the second lock blocks
    // clicks.
    const Case cases[] = {
        {"untouched", {}, true, 0},
        {"one lock", {false}, false, 1},
        {"a lock and its unlock", {false, true}, true, 0},
        {"two locks, one unlock", {false, false, true}, false, 1},
        {"two locks, two unlocks", {false, false, true, true}, true, 0},
        {"an unlock first", {true}, true, -1},
        {"an unlock first, then a lock: not locked", {true, false}, true, 0},
        {"an unlock first, then two locks", {true, false, false}, false, 1},
    };
    for (const Case& c : cases) {
        // A new counter for each case, as a leftover flag would shift the next result.
        ClickCounter counter;
        for (bool u : c.updates) counter.Update(u);
        EXPECT_EQ(counter.CanClick(), c.canClick) << c.name;
        EXPECT_EQ(counter.Flag(), c.flag) << c.name;
    }
}

}  // namespace
}  // namespace game
