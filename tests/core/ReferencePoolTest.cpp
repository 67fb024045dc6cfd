/*
 * Tests the per-type object pool: reuse order, refusal of misuse, adoption of outside objects and
 * capacity. The pools are static and are not reset between tests, so PooledBox's collector carries
 * its contents from one test to the next. Tests therefore take back what they check, compare
 * against a count read beforehand, or use a type of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ReferencePool.h"

using game::IReferencePoolObject;
using game::ReferencePool;
using game::ReferencePoolError;

namespace {

struct PooledBox : IReferencePoolObject {
    int value = 0;
    // Not cleared on recycling, so it shows how often that happened.
    int recycled = 0;
    void OnRecycle() override {
        value = 0;
        ++recycled;
    }
};
// No test may allocate this type: a collector, once made, would stay and the "must allocate"
// errors would no longer come.
struct NeverAllocated : IReferencePoolObject {
    void OnRecycle() override {}
};
// Each capacity gets its own type, so neither check meets a collector made by the other.
struct CapacityProbe : IReferencePoolObject {
    void OnRecycle() override {}
};
struct CapacityProbeBig : IReferencePoolObject {
    void OnRecycle() override {}
};

// Gives the error's text, or an empty string when nothing was thrown. Other exception types pass
// through.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ReferencePoolError& e) {
        return e.what();
    }
    return "";
}

TEST(ReferencePool, ReusesLastRecycledFirstAndClearsOnRecycle) {
    auto* a = ReferencePool::Allocate<PooledBox>(4);
    auto* b = ReferencePool::Allocate<PooledBox>(4);
    ASSERT_NE(a, b);
    a->value = 1;
    b->value = 2;
    ReferencePool::Recycle(a);
    ReferencePool::Recycle(b);
    EXPECT_EQ(a->value, 0);
    EXPECT_EQ(b->recycled, 1);
    auto* collector = ReferencePool::Find(typeid(PooledBox));
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->Count(), 2);
    // The pool works as a stack: a went in before b, so b comes out first.
    EXPECT_EQ(ReferencePool::Allocate<PooledBox>(4), b);
    EXPECT_EQ(ReferencePool::Allocate<PooledBox>(4), a);
    EXPECT_EQ(collector->Count(), 0);
}

TEST(ReferencePool, MisuseRaisesNamedErrors) {
    auto* box = ReferencePool::Allocate<PooledBox>(4);
    ReferencePool::Recycle(box);
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Recycle(box); }), "The item PooledBox already exists.");
    // Lives on the stack, which works only because each call refuses it. The pool takes over what
    // it accepts.
    NeverAllocated stranger;
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Recycle(&stranger); }), "NeverAllocated must allocate before recycle.");
    EXPECT_EQ(ErrorOf([] { ReferencePool::ValidateCanRecycleOrThrow(typeid(NeverAllocated)); }),
              "NeverAllocated must allocate before recycle.");
    std::vector<NeverAllocated*> one{&stranger};
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Recycle(one); }), "NeverAllocated must allocate before recycle.");
    // The refused second recycle left the pool usable, and box comes out again.
    EXPECT_EQ(ReferencePool::Allocate<PooledBox>(4), box);
}

TEST(ReferencePool, ListRecycleStopsAtTheFirstDuplicate) {
    auto* a = ReferencePool::Allocate<PooledBox>(4);
    auto* b = ReferencePool::Allocate<PooledBox>(4);
    auto* c = ReferencePool::Allocate<PooledBox>(4);
    int before = ReferencePool::Find(typeid(PooledBox))->Count();
    // The null is skipped, a and b go in, and the second a raises the error.
    std::vector<PooledBox*> items{a, nullptr, b, a, c};
    EXPECT_THROW(ReferencePool::Recycle(items), ReferencePoolError);
    EXPECT_EQ(ReferencePool::Find(typeid(PooledBox))->Count(), before + 2);  // a, b; c never reached
    EXPECT_EQ(items.size(), 5u);
    // Succeeds because c was not pooled by the failed call.
    ReferencePool::Recycle(c);
    std::vector<NeverAllocated*> empty;
    ReferencePool::Recycle(empty);  // nothing, even for a type never allocated
}

TEST(ReferencePool, OutsideObjectsJoinThePoolAndCountDown) {
    // Makes sure the collector exists, since recycling requires it.
    ReferencePool::Allocate<PooledBox>(4);
    auto* collector = ReferencePool::Find(typeid(PooledBox));
    int count = collector->AllocateCount;
    auto* outside = new PooledBox();  // the pool takes it over
    ReferencePool::Recycle(outside);
    // Recycling lowers the count even for an object the pool did not create.
    EXPECT_EQ(collector->AllocateCount, count - 1);
    EXPECT_EQ(ReferencePool::Allocate<PooledBox>(4), outside);
}

TEST(ReferencePool, SmallCapacitiesMakeACollectorOfOne) {
    // A requested capacity of 0 is raised to 1, while 32 below is kept.
    ReferencePool::Allocate<CapacityProbe>(0);
    EXPECT_EQ(ReferencePool::Find(typeid(CapacityProbe))->Capacity(), 1);
    ReferencePool::Allocate<CapacityProbeBig>(32);
    EXPECT_EQ(ReferencePool::Find(typeid(CapacityProbeBig))->Capacity(), 32);
}

}  // namespace
