// What a person reads from the game executable: its help, its refusals, the no-display message, and the
// run line that opens each run's part of the device log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using game::test::TempFolder;

// What one run leaves for the checks: its exit code and the whole text of both streams.
struct Result {
    int code = -1;
    std::string out, err;
};

// Runs the game with `args` (and `env` before it), in its own folder.
Result Game(const TempFolder& dir, const std::string& args, const std::string& env = "") {
    // Later runs in the same folder use the same two names, so the text is copied into the Result
    // before returning.
    const std::string out = dir.path + "/out.txt", err = dir.path + "/err.txt";
    Result r;
    r.code = game::test::RunExecutable(args, out, err, env);
    // A file that cannot be read gives empty text, so an empty stream alone does not prove that
    // the run went well; check the code too.
    r.out = engine::Files::ReadAll(out).value_or("");
    r.err = engine::Files::ReadAll(err).value_or("");
    return r;
}

}  // namespace

TEST(GameCommandLine, HelpDescribesEveryOptionAndWhereTheFilesLive) {
    TempFolder dir{"ws-cli"};
    // No --save-dir is given, so the folder in the help comes from this variable, which keeps the
    // expected path inside the temporary folder.
    Result r = Game(dir, "--help", "XDG_DATA_HOME=" + dir.path + "/xdg");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    for (const char* option : {"--headless", "--frames", "--script", "--dt", "--now", "--screenshot", "--size",
                               "--save-dir", "--data-dir", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_NE(r.out.find("device-log.jsonl"), std::string::npos);
    EXPECT_NE(r.out.find("now " + dir.path + "/xdg/wordsearch"), std::string::npos);  // the folder this run would use
}

TEST(GameCommandLine, BadArgumentsAreRefusedWithAReasonAndTheUsage) {
    TempFolder dir{"ws-cli"};
    // In turn: a word where a number belongs, a size under the minimum, a zero time step, an
    // unknown option, and an option without its value.
    for (const char* args : {"--frames many", "--size 10x10", "--dt 0", "--bogus", "--save-dir"}) {
        Result r = Game(dir, args);
        EXPECT_EQ(r.code, 2) << args;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check.
        EXPECT_EQ(r.err.rfind("wordsearch: ", 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: wordsearch"), std::string::npos) << args;
    }
}

TEST(GameCommandLine, ASizeOutOfRangeIsRefusedAtOnceWithTheLimits) {
    TempFolder dir{"ws-cli"};
    // 99x1920 misses the lower limit by one in width alone and 1080x8193 the upper by one in
    // height alone, so both sides are shown to be checked.
    for (const char* size : {"10x10", "99x1920", "99999x99999", "1080x8193"}) {
        SCOPED_TRACE(size);
        Result r = Game(dir, std::string("--headless --frames 1 --size ") + size + " --save-dir " + dir.path);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("--size must be from 100x100 to 8192x8192, not '" + std::string(size) + "'"),
                  std::string::npos)
            << r.err;
    }
    // Text that is no size at all gets the message about the form, not the one about the limits.
    Result r = Game(dir, "--headless --size tall");
    EXPECT_NE(r.err.find("--size needs WIDTHxHEIGHT in pixels, not 'tall'"), std::string::npos) << r.err;
}

TEST(GameCommandLine, AScriptThatCannotBeReadSaysWhy) {
    TempFolder dir{"ws-cli"};
    // Ends with the option and a space, so each case below appends just its path.
    const std::string base = "--headless --save-dir " + dir.path + " --data-dir " + WS_DATA_DIR + " --script ";
    Result r = Game(dir, base + dir.path + "/missing.txt");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot read script " + dir.path + "/missing.txt: No such file or directory"),
              std::string::npos)
        << r.err;
    // The folder itself exists, so this must fail for another reason than the missing file above.
    r = Game(dir, base + dir.path);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot read script " + dir.path + ": not a regular file"), std::string::npos) << r.err;
}

TEST(GameCommandLine, WithoutADisplayTheWindowBuildSaysHowToRunHeadless) {
    // With a display the window could open, and the failure expected below would not come.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
    TempFolder dir{"ws-cli"};
    // No video driver asked for: SDL would fall back to one that draws nowhere.
    Result r = Game(dir, "--frames 5 --save-dir " + dir.path, "env -u SDL_VIDEODRIVER");
    // 1 is a failure to start; refused arguments give 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("wordsearch: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wordsearch --headless"), std::string::npos) << r.err;
}

TEST(GameCommandLine, EachRunOpensItsLogWithTheBuildAndTheFolders) {
    TempFolder dir{"ws-cli"};
    const std::string args = "--headless --frames 3 --save-dir " + dir.path + " --data-dir " + WS_DATA_DIR;
    // Both runs share one save folder, so the second must add to the first one's log and not
    // replace it.
    ASSERT_EQ(Game(dir, args).code, 0);
    ASSERT_EQ(Game(dir, args).code, 0);
    auto lines = game::test::DeviceLogLines(dir.path);
    ASSERT_FALSE(lines.empty());
    std::vector<engine::Json> runs;
    for (const auto& l : lines)
        if (l["kind"] == "run") runs.push_back(l);
    ASSERT_EQ(runs.size(), 2u);
    // The run line comes before anything else the first run logs.
    EXPECT_EQ(lines.front(), runs[0]);
    for (const auto& run : runs) {
        // A missing version reads as empty and fails here too.
        EXPECT_FALSE(run.value("version", "").empty());
        EXPECT_EQ(run["saveDir"], dir.path);
        EXPECT_EQ(run["dataDir"], WS_DATA_DIR);
    }
    EXPECT_NE(runs[0]["pid"], runs[1]["pid"]);  // two runs in one folder told apart
}
