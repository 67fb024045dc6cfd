// What a person reads from the game executable: its help, its refusals, the no-display message, and the
// run line that opens each run's part of the device log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

struct Folder {
    std::string path;
    Folder() {
        char tmpl[] = "/tmp/ws-cli-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Runs the game with `args` (and `env` before it), in its own folder.
Result Game(const Folder& dir, const std::string& args, const std::string& env = "") {
    std::string cmd = env + " timeout 120 " + WS_BIN_DIR + "/wordsearch " + args + " >" + dir.path + "/out.txt 2>" +
                      dir.path + "/err.txt";
    int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = engine::Files::ReadAll(dir.path + "/out.txt").value_or("");
    r.err = engine::Files::ReadAll(dir.path + "/err.txt").value_or("");
    return r;
}

std::vector<engine::Json> LogLines(const std::string& file) {
    std::vector<engine::Json> out;
    std::istringstream lines(engine::Files::ReadAll(file).value_or(""));
    std::string line;
    while (std::getline(lines, line))
        if (auto json = engine::JsonUtil::ParseBounded(line)) out.push_back(*json);
    return out;
}

}  // namespace

TEST(GameCommandLine, HelpDescribesEveryOptionAndWhereTheFilesLive) {
    Folder dir;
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
    Folder dir;
    for (const char* args : {"--frames many", "--size 10x10", "--dt 0", "--bogus", "--save-dir"}) {
        Result r = Game(dir, args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err.rfind("wordsearch: ", 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: wordsearch"), std::string::npos) << args;
    }
}

TEST(GameCommandLine, WithoutADisplayTheWindowBuildSaysHowToRunHeadless) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
    Folder dir;
    // No video driver asked for: SDL would fall back to one that draws nowhere.
    Result r = Game(dir, "--frames 5 --save-dir " + dir.path, "env -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("wordsearch: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wordsearch --headless"), std::string::npos) << r.err;
}

TEST(GameCommandLine, EachRunOpensItsLogWithTheBuildAndTheFolders) {
    Folder dir;
    const std::string args = "--headless --frames 3 --save-dir " + dir.path + " --data-dir " + WS_DATA_DIR;
    ASSERT_EQ(Game(dir, args).code, 0);
    ASSERT_EQ(Game(dir, args).code, 0);
    auto lines = LogLines(dir.path + "/device-log.jsonl");
    ASSERT_FALSE(lines.empty());
    std::vector<engine::Json> runs;
    for (const auto& l : lines)
        if (l["kind"] == "run") runs.push_back(l);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(lines.front(), runs[0]);
    for (const auto& run : runs) {
        EXPECT_FALSE(run.value("version", "").empty());
        EXPECT_EQ(run["saveDir"], dir.path);
        EXPECT_EQ(run["dataDir"], WS_DATA_DIR);
    }
    EXPECT_NE(runs[0]["pid"], runs[1]["pid"]);  // two runs in one folder told apart
}
