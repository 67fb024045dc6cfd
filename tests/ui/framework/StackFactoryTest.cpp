/*
 * Checks that a parked object is cleaned, handed out again last in, first out, and refused when it
 * is parked twice. The pools are reached through static calls, so what one test leaves parked is
 * still there for the next.
 */
#include <gtest/gtest.h>

#include "core/D.h"
#include "ui/framework/StackFactory.h"

using game::IStackObject;
using game::StackFactory;

namespace {

struct Cell : IStackObject {
    int id = 0;
    int cleaned = 0;
    void Cleanup() override {
        id = 0;
        ++cleaned;
    }
};
struct OtherCell : IStackObject {
    void Cleanup() override {}
};

TEST(StackFactory, MakesNewWhenEmptyAndReusesLastParkedFirst) {
    Cell* a = StackFactory<Cell>::Create();
    Cell* b = StackFactory<Cell>::Create();
    ASSERT_NE(a, b);
    a->id = 1;
    StackFactory<Cell>::Recycle(a);
    StackFactory<Cell>::Recycle(b);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(a->cleaned, 1);
    EXPECT_EQ(StackFactory<OtherCell>::Count(), 0u);  // pools are per type
    EXPECT_EQ(StackFactory<Cell>::Create(), b);
    EXPECT_EQ(StackFactory<Cell>::Create(), a);
}

TEST(StackFactory, SecondRecycleOfAParkedObjectIsRefused) {
    engine::LogCapture log;
    game::D::IsDebug = true;
    Cell* a = StackFactory<Cell>::Create();
    // Taken after Create has removed its own object, so the check below is relative and holds
    // whatever other tests left in the pool.
    size_t parked = StackFactory<Cell>::Count();
    StackFactory<Cell>::Recycle(a);
    StackFactory<Cell>::Recycle(a);
    EXPECT_EQ(StackFactory<Cell>::Count(), parked + 1);
    EXPECT_TRUE(log.Contains("[StackFactory] Cell is already parked"));
    Cell* first = StackFactory<Cell>::Create();
    Cell* second = StackFactory<Cell>::Create();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);  // never one object for two owners
}

}  // namespace
