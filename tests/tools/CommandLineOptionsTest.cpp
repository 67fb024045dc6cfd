// The option reading the level builders share: valued options and flags, the reasons a line is refused, and
// whole numbers that must be written out in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/CommandLine.h"

namespace {

tools::Options Parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return tools::ParseOptions(static_cast<int>(argv.size()), argv.data(), 2, {"in", "level"}, {"no-rebuild"});
}

}  // namespace

TEST(ToolOptions, ValuedOptionsAndFlagsAreReadFromAfterTheCommand) {
    const auto o = Parse({"tool", "dump", "--in", "A", "--no-rebuild", "--level", "7", "--in", "B"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.values, (std::map<std::string, std::string>{{"in", "B"}, {"level", "7"}}));  // the later --in
    EXPECT_TRUE(o.flags.contains("no-rebuild"));
    EXPECT_TRUE(Parse({"tool", "dump"}).flags.empty());
    // A value may itself look like an option.
    EXPECT_EQ(Parse({"tool", "dump", "--in", "--level"}).values.at("in"), "--level");
}

TEST(ToolOptions, ALineIsRefusedWithTheFirstThingWrongInIt) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"tool", "dump", "--level"}, "--level needs a value"},
        {{"tool", "dump", "--out", "X"}, "unknown option '--out'"},
        {{"tool", "dump", "in", "X"}, "unknown option 'in'"},
        {{"tool", "dump", "--"}, "unknown option '--'"},
        {{"tool", "dump", "--no-rebuild=1"}, "unknown option '--no-rebuild=1'"},
        {{"tool", "dump", "--bogus", "--level"}, "unknown option '--bogus'"},
    };
    for (const auto& [words, error] : cases) EXPECT_EQ(Parse(words).error, error) << words.back();
}

TEST(ToolOptions, WholeNumbersMustBeWrittenOutInFullAndInRange) {
    EXPECT_EQ(tools::WholeNumber("0", 0, 9), 0);
    EXPECT_EQ(tools::WholeNumber("9", 0, 9), 9);
    EXPECT_EQ(tools::WholeNumber("-5", -5, 0), -5);
    for (const char* bad : {"", "10", "-1", "3x", " 3", "3 ", "+3", "0x3", "99999999999"})
        EXPECT_EQ(tools::WholeNumber(bad, 0, 9), std::nullopt) << "'" << bad << "'";
}
