/*
 * Checks how Action compares and calls. Bound methods are equal when object and method match, free
 * functions when they are the same function, and a wrapped lambda equals only copies of that wrap.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Action.h"

using game::Action;

namespace {

struct Base {
    virtual ~Base() = default;
    int hits = 0;
    void Hit(int v) { hits += v; }
    virtual void Virtual(int v) { hits += v; }
    void Peek(int) const { ++peeks; }
    mutable int peeks = 0;
};
struct Derived : Base {
    // The factor shows which override ran: a call with 2 adds 200 here but 2 in Base.
    void Virtual(int v) override { hits += 100 * v; }
};
void Free(int) {}
void OtherFree(int) {}

TEST(Action, IdentityIsObjectAndMethod) {
    Base a, b;
    Derived d;
    auto lambda = [](int) {};
    // Wrapped once, then copied to both sides of a case; wrapping the lambda again gives an
    // unequal action.
    Action<int> kept(lambda);
    struct Case {
        const char* name;
        Action<int> x, y;
        bool equal;
    };
    const Case cases[] = {
        {"same method, same object", {&a, &Base::Hit}, {&a, &Base::Hit}, true},
        {"same method, other object", {&a, &Base::Hit}, {&b, &Base::Hit}, false},
        {"other method, same object", {&a, &Base::Hit}, {&a, &Base::Virtual}, false},
        {"derived target through base method", {&d, &Base::Hit}, {static_cast<Base*>(&d), &Base::Hit}, true},
        {"const method", {&a, &Base::Peek}, {&a, &Base::Peek}, true},
        {"same function", {&Free}, {&Free}, true},
        {"other function", {&Free}, {&OtherFree}, false},
        {"copies of one lambda", kept, kept, true},
        {"two wraps of one lambda", {lambda}, {lambda}, false},
        {"empty ones", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.x == c.y, c.equal);
    }
}

TEST(Action, CallsVirtualsOnTheTargetAndIgnoresEmpty) {
    Derived d;
    Action<int>(&d, &Base::Virtual)(2);
    EXPECT_EQ(d.hits, 200);
    Action<int>(&d, &Base::Peek)(0);
    EXPECT_EQ(d.peeks, 1);
    Action<int> empty;
    EXPECT_FALSE(empty);
    empty(1);  // nothing
    // A typed null pointer still picks the object-and-method constructor, and the resulting action
    // tests false like an empty one.
    Base* none = nullptr;
    EXPECT_FALSE(Action<int>(none, &Base::Hit));
}

}  // namespace
