/*
 * Runs the precondition macros through two small functions, and Required through a death test. A
 * failed macro logs one formatted error and leaves the function at once, with a given value in the
 * _V forms; Required stops the process instead, or hands back the object.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/GameFail.h"
#include "engine/base/Log.h"

namespace game {
namespace {

// The null check has to come first, as the condition reads *value. The two return values tell the
// exits apart: null gives -1, 3 gives -2 and 8 gives 4.
int Half(const int* value) {
    GAME_FAIL_NULL_V(value, -1, "[GameFailTest] no value");
    GAME_FAIL_COND_V(*value % 2 != 0, -2, "[GameFailTest] {0} is odd", *value);
    return *value / 2;
}

// Writes only after both checks hold, which is why a refused -1 leaves the old 7 in place.
void Store(int* out, int value) {
    GAME_FAIL_NULL(out, "[GameFailTest] nowhere to store {0}", value);
    GAME_FAIL_COND(value < 0, "[GameFailTest] {0} is negative", value);
    *out = value;
}

// Each failed precondition says why in one line and returns; a call that holds goes on and logs nothing.
TEST(GameFail, AFailedPreconditionLogsOneLineAndReturns) {
    D::IsDebug = true;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> logged;
    };
    int stored = 7;
    const int odd = 3, even = 8;
    const Case cases[] = {
        {"null with a value", [] { EXPECT_EQ(Half(nullptr), -1); }, {"[GameFailTest] no value"}},
        {"condition with a value", [&] { EXPECT_EQ(Half(&odd), -2); }, {"[GameFailTest] 3 is odd"}},
        {"holds", [&] { EXPECT_EQ(Half(&even), 4); }, {}},
        {"null", [] { Store(nullptr, 5); }, {"[GameFailTest] nowhere to store 5"}},
        {"condition", [&] { Store(&stored, -1); }, {"[GameFailTest] -1 is negative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(log.Errors(), c.logged);
    }
    EXPECT_EQ(stored, 7);
    Store(&stored, 9);
    EXPECT_EQ(stored, 9);
}

TEST(GameFailDeathTest, ARequiredManagerThatIsMissingStopsWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int* none = nullptr;
    // The pattern is matched against the child process's stderr, so the sink that sends the log
    // there is set inside the statement.
    EXPECT_DEATH(
        {
            engine::Log::SetSink([](engine::LogLevel, std::string_view text) {
                // A string_view need not end in a zero byte, so its length is passed along.
                fprintf(stderr, "%.*s\n", int(text.size()), text.data());
            });
            Required(none, "the test manager");
        },
        "the test manager is used before start-up made it");
    int present = 4;
    EXPECT_EQ(&Required(&present, "present"), &present);
}

}  // namespace
}  // namespace game
