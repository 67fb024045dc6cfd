/*
 * Pins down what happens when listeners change, re-enter or destroy the list while a notice is
 * running. In each case the running notice keeps to the listeners it began with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/CallbackList.h"

namespace engine {
namespace {

TEST(CallbackList, ListenersAddedOrRemovedDuringANoticeTakeEffectFromTheNext) {
    CallbackList<int> list;
    std::vector<std::string> heard;
    int second = 0;
    list.Add([&](int n) {
        heard.push_back("a" + std::to_string(n));
        // Both changes happen during notice 1, so b1 is still heard and late1 is not.
        if (n == 1) list.Add([&](int m) { heard.push_back("late" + std::to_string(m)); });
        if (n == 1) list.Remove(second);
    });
    second = list.Add([&](int n) { heard.push_back("b" + std::to_string(n)); });
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "late2"}));
}

TEST(CallbackList, ANoticeRaisedFromAListenerReachesEveryListenerAndTheOuterOneGoesOn) {
    CallbackList<int> list;
    std::vector<int> heard;
    list.Add([&](int n) {
        heard.push_back(n);
        // Notices 2 and 3 run inside the first listener, so the second one hears the innermost
        // first: 103, 102, 101.
        if (n < 3) list.Invoke(n + 1);
    });
    list.Add([&](int n) { heard.push_back(100 + n); });
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 103, 102, 101}));
}

TEST(CallbackList, AListenerMayDestroyTheListItIsCalledFrom) {
    auto list = std::make_unique<CallbackList<>>();
    int calls = 0;
    list->Add([&] {
        ++calls;
        list.reset();
    });
    list->Add([&] { ++calls; });  // still called: the notice walks what was listening when it began
    list->Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
}  // namespace engine
