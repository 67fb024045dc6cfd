/*
 * Checks the slots through which GameContext hands out features. A slot without a service still
 * takes calls, answers no and logs once by name; Set puts a real service behind the same arrow.
 * Both tests read the captured log, as it shows which of the two answered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameContext.h"
#include "engine/base/Log.h"
#include "tests/support/FakeServices.h"

namespace game {
namespace {

// Compares whole texts, so a longer line that merely contains the message is not counted.
int Count(const engine::LogCapture& log, const std::string& text) {
    const auto entries = log.Entries();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const engine::LogEntry& e) { return e.text == text; }));
}

// Each feature still to come answers "no" and says so once, by name, however often it is asked.
TEST(GameContext, AFeatureNotBuiltYetAnswersNoAndLogsOnceByName) {
    engine::LogCapture log;
    GameContext context;
    struct Case {
        const char* logged;
        std::function<void()> ask;
    } cases[] = {
        {"[GameContext] butterfly activity is not built yet",
         [&] {
             // Two different questions to one slot, asked twice, still give one line: the limit is
             // per feature, not per method.
             EXPECT_FALSE(context.Butterfly->IsButterflyUnlock());
             EXPECT_FALSE(context.Butterfly->CanShowBoxChrysalis(0));
         }},
        {"[GameContext] chrysalis settling is not built yet", [&] { context.Chrysalis->SettleChrysalis(2); }},
        {"[GameContext] dictionary level is not built yet", [&] { context.Dictionary->SetDictionaryLevel("L1"); }},
        {"[GameContext] puppy reward date is not built yet",
         [&] { EXPECT_FALSE(context.PuppyReward->NextRewardDate().has_value()); }},
        {"[GameContext] push switch is not built yet",
         [&] {
             context.Push->SwitchPush(true);
             context.Push->CheckAndUpdatePush();
         }},
        {"[GameContext] save is not built yet", [&] { context.Save->SaveGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The capture spans all the cases, so this also shows that neither making the context nor
        // an earlier case has used up the line.
        EXPECT_EQ(Count(log, c.logged), 0);
        c.ask();
        c.ask();
        EXPECT_EQ(Count(log, c.logged), 1);
    }
}

TEST(GameContext, ARealServiceTakesItsSlotAndTheNullOneStaysQuiet) {
    engine::LogCapture log;
    GameContext context;
    test::FakeButterfly butterfly;
    butterfly.unlock = [] { return true; };
    EXPECT_FALSE(context.Butterfly.IsBuilt());
    context.Butterfly.Set(&butterfly);
    EXPECT_TRUE(context.Butterfly.IsBuilt());
    EXPECT_TRUE(context.Butterfly->IsButterflyUnlock());
    // Asking IsBuilt on the empty slot does not count as using the feature, so it logs nothing.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace game
