/*
 * Exercises the static Messager from the subscriber's side: which handlers a command's chain
 * holds, in what order they run, and what happens when the chain changes. Handlers append short
 * strings to one shared log, so a test compares that log with the exact sequence it expects. The
 * fixture resets Messager before and after each of its tests, because subscriptions are global and
 * hold raw pointers to listeners that live on a test's stack. Later tests change the chain or
 * dispatch again from inside a handler, mismatch signatures, and throw from a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Messager.h"

using game::Action;
using game::MessageCmd;
using game::Messager;
using game::MessageSignatureError;

namespace {

// Writes to a log it does not own, so the log must outlive it. Each method has a different
// parameter list, which gives the tests one handler for each signature they need, and the name
// shows which object was called.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnPlain() { calls->push_back(name); }
    void OnInt(int v) { calls->push_back(name + ":" + std::to_string(v)); }
    void OnBool(bool v) { calls->push_back(name + (v ? ":true" : ":false")); }
    void OnText(const std::string& t) { calls->push_back(name + ":" + t); }
    // The float is cut to an int so that the log text is stable: 2.0f is logged as 2 and not as
    // 2.000000.
    void OnThree(int a, float b, const std::string& c) {
        calls->push_back(name + ":" + std::to_string(a) + "," + std::to_string(static_cast<int>(b)) + "," + c);
    }
};

// A free function has no object to carry the log, so it goes through this pointer. SetUp aims it
// at the current fixture's log, and it is valid only as long as that fixture lives.
std::vector<std::string>* g_calls = nullptr;
void FreeHandler(int v) {
    g_calls->push_back("free:" + std::to_string(v));
}

class MessagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messager::Reset();
        g_calls = &calls;
    }
    // By now the test's local listeners are gone while their subscriptions may remain, so the
    // chains are dropped before another test can dispatch to them.
    void TearDown() override { Messager::Reset(); }
    std::vector<std::string> calls;
};

TEST_F(MessagerTest, HandlersRunInSubscriptionOrderWithTheirArguments) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
    // A free function shares the chain with methods and keeps its place between a and b.
    Messager::Add(MessageCmd::AddCoin, &FreeHandler);
    Messager::Add(MessageCmd::AddCoin, &b, &Listener::OnInt);
    Messager::Add(MessageCmd::OnUpdate, &a, &Listener::OnPlain);
    Messager::Add(MessageCmd::RefreshDicTop, &b, &Listener::OnText);
    Messager::Add(MessageCmd::OnChooseButterFly, &a, &Listener::OnThree);

    Messager::Dispatch<int>(MessageCmd::AddCoin, 5);
    Messager::Dispatch(MessageCmd::OnUpdate);
    // The type is spelled out because a literal would not be deduced as std::string, and the
    // signature has to match. The handler's const reference still counts as the plain type.
    Messager::Dispatch<std::string>(MessageCmd::RefreshDicTop, "grace");
    Messager::Dispatch<int, float, std::string>(MessageCmd::OnChooseButterFly, 1, 2.0f, "x");
    Messager::Dispatch(MessageCmd::OnSecondUpdate);  // nobody subscribed: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "free:5", "b:5", "a", "b:grace", "a:1,2,x"}));
}

// Each case subscribes and removes handlers, then dispatches once; the calls seen are listed. A case with
// `during` has it run by a first handler, inside that dispatch, and lists what a second dispatch sees in `next`.
TEST_F(MessagerTest, SubscribeAndRemoveCases) {
    // The steps are plain function pointers, so the lambdas can't capture and get both listeners
    // as parameters. A null `during` means the case has a single dispatch and `next` is not looked
    // at.
    struct Case {
        const char* name;
        void (*steps)(Listener& a, Listener& b);
        std::vector<std::string> expected;
        void (*during)(Listener& a, Listener& b) = nullptr;
        std::vector<std::string> next = {};
    };
    const Case cases[] = {
        {"double subscribe runs twice",
         [](Listener& a, Listener&) {
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
         },
         {"a:7", "a:7"}},
        {"one remove leaves one subscription",
         [](Listener& a, Listener&) {
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             // Add does not merge duplicates and Remove takes out one entry, so two subscriptions
             // need two removals.
             Messager::Remove(MessageCmd::AddCoin, &a, &Listener::OnInt);
         },
         {"a:7"}},
        {"a fresh handler for the same method and object removes",
         [](Listener& a, Listener& b) {
             Action<int> first(&a, &Listener::OnInt);
             Messager::Add(MessageCmd::AddCoin, first);
             Messager::Add(MessageCmd::AddCoin, &b, &Listener::OnInt);
             // Handlers are equal when object and method are equal; the Action passed in need not
             // be the one that was added.
             Messager::Remove(MessageCmd::AddCoin, Action<int>(&a, &Listener::OnInt));
         },
         {"b:7"}},
        {"same method on another object is another handler",
         [](Listener& a, Listener& b) {
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             Messager::Remove(MessageCmd::AddCoin, &b, &Listener::OnInt);
         },
         {"a:7"}},
        {"the last equal entry goes",
         [](Listener& a, Listener& b) {
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             Messager::Add(MessageCmd::AddCoin, &b, &Listener::OnInt);
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             // The chain is a, b, a and the search runs from the end, so a, b is left. Taking the
             // first match instead would leave b, a and log b:7 before a:7.
             Messager::Remove(MessageCmd::AddCoin, &a, &Listener::OnInt);
         },
         {"a:7", "b:7"}},
        {"a lambda removes only through its own copy",
         [](Listener& a, Listener&) {
             Action<int> lambda([&a](int v) { a.OnInt(v * 10); });
             Messager::Add(MessageCmd::AddCoin, lambda);
             // Two lambdas with the same text are still different handlers, so this removes
             // nothing. The chain then grows to two entries and the next Remove, given the stored
             // copy, takes one away. The survivor logs 7 * 10 as a:70; had this line matched, the
             // log would be empty.
             Messager::Remove(MessageCmd::AddCoin, Action<int>([&a](int v) { a.OnInt(v * 10); }));
             Messager::Add(MessageCmd::AddCoin, lambda);
             Messager::Remove(MessageCmd::AddCoin, lambda);
         },
         {"a:70"}},
        {"removing what was never added does nothing",
         [](Listener& a, Listener&) {
             // Removal is tried both on a command with no chain and on a chain that holds only
             // another handler. Neither raises an error.
             Messager::Remove(MessageCmd::AddCoin, &a, &Listener::OnInt);
             Messager::Add(MessageCmd::AddCoin, &FreeHandler);
             Messager::Remove(MessageCmd::AddCoin, &a, &Listener::OnInt);
         },
         {"free:7"}},
        {"an emptied chain dispatches nothing",
         [](Listener& a, Listener&) {
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             Messager::Remove(MessageCmd::AddCoin, &a, &Listener::OnInt);
         },
         {}},
        {"a handler removed by an earlier one of the same dispatch does not run in it",
         [](Listener& a, Listener& b) {
             Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt);
             // With the leading handler in front the chain is first, a, b. It removes b before b's
             // turn, so b is missing from the first dispatch already.
             Messager::Add(MessageCmd::AddCoin, &b, &Listener::OnInt);
         },
         {"first", "a:7"},
         [](Listener&, Listener& b) { Messager::Remove(MessageCmd::AddCoin, &b, &Listener::OnInt); },
         {"first", "a:7"}},
        {"a handler added during a dispatch runs from the next one",
         [](Listener& a, Listener&) { Messager::Add(MessageCmd::AddCoin, &a, &Listener::OnInt); },
         {"first", "a:7"},
         [](Listener&, Listener& b) { Messager::Add(MessageCmd::AddCoin, &b, &Listener::OnInt); },
         {"first", "a:7", "b:7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case starts its own clean state. The chain
        // also still points at the previous round's listeners, which no longer exist.
        Messager::Reset();
        calls.clear();
        Listener a{&calls, "a"}, b{&calls, "b"};
        // Runs the case's change once, from inside the first dispatch.
        bool changed = false;
        // Ignores its argument, so it logs just "first". It captures by reference, which works
        // because both dispatches happen within this loop round.
        Action<int> first([&](int) {
            calls.push_back("first");
            if (!changed) c.during(a, b);
            changed = true;
        });
        // Subscribed ahead of the case's own steps so that it leads the chain and its change
        // happens before the other handlers get their turn.
        if (c.during) Messager::Add(MessageCmd::AddCoin, first);
        c.steps(a, b);
        Messager::Dispatch<int>(MessageCmd::AddCoin, 7);
        EXPECT_EQ(calls, c.expected);
        if (!c.during) continue;
        // Emptied so that `next` lists the second dispatch alone.
        calls.clear();
        Messager::Dispatch<int>(MessageCmd::AddCoin, 7);
        EXPECT_EQ(calls, c.next);
    }
}

struct SelfRemover {
    std::vector<std::string>* calls;
    void OnTick() {
        calls->push_back("self");
        // Builds an equal handler from this object and method; no stored Action is needed to
        // unsubscribe.
        Messager::Remove(MessageCmd::OnUpdate, this, &SelfRemover::OnTick);
    }
};

// Taking an entry out of the middle while the chain runs must not make the dispatch skip or repeat
// the one behind it.
TEST_F(MessagerTest, HandlerRemovingItselfCompletesTheDispatch) {
    Listener before{&calls, "before"}, after{&calls, "after"};
    SelfRemover self{&calls};
    Messager::Add(MessageCmd::OnUpdate, &before, &Listener::OnPlain);
    Messager::Add(MessageCmd::OnUpdate, &self, &SelfRemover::OnTick);
    Messager::Add(MessageCmd::OnUpdate, &after, &Listener::OnPlain);
    Messager::Dispatch(MessageCmd::OnUpdate);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "self", "after"}));
    calls.clear();
    Messager::Dispatch(MessageCmd::OnUpdate);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

// Does two things in one call: it grows the chain that is running and starts a dispatch on another
// command. The depth goes up with each call, so the log tells the nested dispatches apart.
struct Chainer {
    std::vector<std::string>* calls;
    Listener* late;
    int depth = 0;
    void OnTick() {
        calls->push_back("chainer");
        // Added during the dispatch: counts from the next one.
        Messager::Add(MessageCmd::OnUpdate, late, &Listener::OnPlain);
        // A dispatch from inside a handler runs the other command's chain at once.
        Messager::Dispatch<int>(MessageCmd::AddCoin, ++depth);
    }
};

TEST_F(MessagerTest, ChangesDuringADispatchCountFromTheNextAndNestedDispatchRuns) {
    Listener late{&calls, "late"}, coins{&calls, "coins"};
    Chainer chainer{&calls, &late};
    Messager::Add(MessageCmd::OnUpdate, &chainer, &Chainer::OnTick);
    Messager::Add(MessageCmd::AddCoin, &coins, &Listener::OnInt);
    Messager::Dispatch(MessageCmd::OnUpdate);
    EXPECT_EQ(calls, (std::vector<std::string>{"chainer", "coins:1"}));
    calls.clear();
    // Now late, added in the first round, runs once. The entry added in this round waits, and
    // coins:2 comes before late because the nested dispatch finishes inside the chainer's call.
    Messager::Dispatch(MessageCmd::OnUpdate);
    EXPECT_EQ(calls, (std::vector<std::string>{"chainer", "coins:2", "late"}));
    // The chainer itself plus one late entry from each of the two dispatches.
    EXPECT_EQ(Messager::Count(MessageCmd::OnUpdate), 3u);
}

TEST_F(MessagerTest, MismatchedSignaturesRaiseAndChangeNothing) {
    Listener a{&calls, "a"};
    Messager::Add(MessageCmd::TopClick, &a, &Listener::OnBool);
    // The first subscription fixed the signature as bool. An int is refused and not converted,
    // although C++ would allow that conversion.
    EXPECT_THROW(Messager::Dispatch<int>(MessageCmd::TopClick, 1), MessageSignatureError);
    EXPECT_THROW(Messager::Dispatch(MessageCmd::TopClick), MessageSignatureError);
    EXPECT_THROW(Messager::Add(MessageCmd::TopClick, &a, &Listener::OnInt), MessageSignatureError);
    EXPECT_THROW(Messager::Remove(MessageCmd::TopClick, &a, &Listener::OnInt), MessageSignatureError);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Messager::Count(MessageCmd::TopClick), 1u);
    // The original subscription still works after four refused calls.
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:true"}));
}

TEST_F(MessagerTest, EmptiedChainAcceptsANewSignature) {
    Listener a{&calls, "a"};
    Messager::Add(MessageCmd::TopClick, &a, &Listener::OnBool);
    Messager::Remove(MessageCmd::TopClick, &a, &Listener::OnBool);
    Messager::Dispatch<int>(MessageCmd::TopClick, 3);  // empty chain: no check, nothing runs
    Messager::Add(MessageCmd::TopClick, &a, &Listener::OnInt);
    Messager::Dispatch<int>(MessageCmd::TopClick, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
    // The signature follows the first handler added to the empty chain, so int is now right and
    // bool is refused.
    EXPECT_THROW(Messager::Dispatch<bool>(MessageCmd::TopClick, true), MessageSignatureError);
}

struct Thrower {
    void OnTick() { throw std::runtime_error("handler failed"); }
};

// The exception passes through Dispatch to the caller. What ran earlier stays done, and the
// handlers behind the failing one are not reached.
TEST_F(MessagerTest, AFailingHandlerEndsTheDispatch) {
    Listener before{&calls, "before"}, after{&calls, "after"};
    Thrower thrower;
    Messager::Add(MessageCmd::OnUpdate, &before, &Listener::OnPlain);
    Messager::Add(MessageCmd::OnUpdate, &thrower, &Thrower::OnTick);
    Messager::Add(MessageCmd::OnUpdate, &after, &Listener::OnPlain);
    EXPECT_THROW(Messager::Dispatch(MessageCmd::OnUpdate), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
}

// Pins values at the start, on both sides of the gap at 64 and further down, so an enumerator
// inserted or moved in a way that shifts one of them fails here.
TEST(MessageCmd, CatalogueKeepsItsNumbersAcrossTheGap) {
    EXPECT_EQ(static_cast<int>(MessageCmd::OnCrossDay), 0);
    EXPECT_EQ(static_cast<int>(MessageCmd::RefreshPropCount), 63);
    EXPECT_EQ(static_cast<int>(MessageCmd::OnSelectShowButterFly), 65);
    EXPECT_EQ(static_cast<int>(MessageCmd::OnServerTimeResp), 85);
    EXPECT_EQ(static_cast<int>(MessageCmd::HomeNavigationClick), 89);
}

}  // namespace
