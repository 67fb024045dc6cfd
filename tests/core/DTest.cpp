/*
 * Checks how D's error calls turn a format and its arguments into a logged line, and that the
 * IsDebug switch silences them. Each test opens its log capture before the calls it judges and
 * sets the switch itself, because the switch is static and outlives a test.
 */
#include <gtest/gtest.h>

#include "core/D.h"

using game::D;

TEST(D, FormatsPositionalArgumentsOnlyWhenGiven) {
    engine::LogCapture log;
    D::IsDebug = true;
    D::Error("[UIManager] Info is null, opening fail, {0}", 12);
    D::Error("[Store] {1} before {0}", "load", "save");
    D::Error("[Plain] braces {stay} when there are no arguments");
    // A colour ahead of the arguments takes no placeholder: {0} is still the text that follows it.
    D::Error("[Colour] {0}", engine::Color::Red(), "red ignored");
    D::Error("[Broken] {0} {1}", 1);  // missing argument: logged raw, never thrown
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0], "[UIManager] Info is null, opening fail, 12");
    EXPECT_EQ(errors[1], "[Store] save before load");
    EXPECT_EQ(errors[2], "[Plain] braces {stay} when there are no arguments");
    EXPECT_EQ(errors[3], "[Colour] red ignored");
    EXPECT_NE(errors[4].find("[Broken] {0} {1}"), std::string::npos);
    EXPECT_EQ(D::Format("text", engine::Color::White()), "text");
}

TEST(D, ReportsNothingWhileDebugIsOff) {
    engine::LogCapture log;
    D::IsDebug = false;
    D::Error("[GameManager]Can't create duplicated GameManager instances!");
    EXPECT_TRUE(log.Entries().empty());
    D::IsDebug = true;
}
