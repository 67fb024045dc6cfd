// Every tool answers --help with its usage and refuses a bad command line with a reason and exit code 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"

namespace {

// A code of -1 means the shell did not exit normally, so it can match neither 0 nor 2.
struct Result {
    int code = -1;
    std::string out, err;
};

// The line goes through the shell and args is pasted in unquoted, so the shell splits it at
// spaces: "--level 300" reaches the tool as two words, and an empty string gives it no arguments.
// A tool that hangs is ended after 60 seconds and timeout then exits with 124, which fails both
// tests.
Result RunTool(const std::string& tool, const std::string& args) {
    // Its own folder: the tests of this file run side by side.
    char tmpl[] = "/tmp/ws-tool-cli-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    std::string cmd = "timeout 60 " + std::string(WS_BIN_DIR) + "/" + tool + " " + args + " >" + out + " 2>" + err;
    int status = std::system(cmd.c_str());
    Result r;
    // std::system returns a wait status, not the exit code. On Linux an exit code of 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = engine::Files::ReadAll(out).value_or("");
    r.err = engine::Files::ReadAll(err).value_or("");
    // Both outputs must be read before this, as they live in the folder.
    std::filesystem::remove_all(dir);
    return r;
}

// The help test walks this list. The bad-argument test names its tools in its own table, so a new
// tool has to be added in both places.
const char* const kTools[] = {"levelgen", "soundcheck", "wsbundle",   "configwriter", "soundsynth",
                              "uidemo",   "motiondemo", "journeygen", "pfxtour",      "atlasgen",
                              "bindgen",  "pagetour",   "savemaker"};

}  // namespace

TEST(ToolCommandLine, HelpPrintsTheToolsOwnUsage) {
    for (const char* tool : kTools) {
        // GTEST_SKIP returns from the test, not just from this round of the loop.
        if (!std::filesystem::exists(std::string(WS_BIN_DIR) + "/" + tool)) GTEST_SKIP() << tool << " not built";
        Result r = RunTool(tool, "--help");
        EXPECT_EQ(r.code, 0) << tool << ": " << r.err;
        EXPECT_NE(r.out.find(std::string("usage: ") + tool), std::string::npos) << tool << ": " << r.out;
        // Help that was asked for goes to stdout and leaves stderr empty. A refused line does the
        // reverse in the next test.
        EXPECT_TRUE(r.err.empty()) << tool << ": " << r.err;
    }
}

TEST(ToolCommandLine, BadArgumentsAreRefusedWithAReason) {
    // Fills in the path options, since without them a row such as the one with --level 0 could be
    // refused for a missing path instead.
    const std::string sources = "--settings s.json --levels L --in I";
    // Several rows sit just past the edge of a range: a journey file holds records 0 to 24, so
    // --record 25 is the first one refused.
    const std::pair<const char*, std::string> cases[] = {
        {"levelgen", ""},
        {"levelgen", "shuffle"},
        {"levelgen", "dump " + sources + " --level 0"},
        {"levelgen", "dump " + sources + " --level 6731"},
        {"levelgen", "dump " + sources + " --level 3 --set xx"},
        {"levelgen", "generate " + sources},
        {"levelgen", "validate " + sources + " --threads none"},
        {"levelgen", "stats " + sources + " --band -5"},
        {"levelgen", "validate --settings s.json --levels L --words W --in I"},
        {"journeygen", ""},
        {"journeygen", "shuffle"},
        {"journeygen", "generate " + sources},
        {"journeygen", "dump " + sources + " --kind crumbs --file 7 --record 0"},
        {"journeygen", "dump " + sources + " --kind initials --file 6 --record 0"},
        {"journeygen", "dump " + sources + " --kind crumbs --file 0 --record 25"},
        {"journeygen", "dump " + sources + " --kind maps --file 0 --record 0"},
        {"journeygen", "validate --settings s.json --levels L --words W --in I"},
        {"soundcheck", "--music-seconds abc"},
        {"soundcheck", "--music-seconds"},
        {"soundcheck", "NoSuchSound"},
        {"wsbundle", ""},
        {"wsbundle", "pack --out"},
        {"wsbundle", "list"},
        {"configwriter", "tables-only"},
        {"soundsynth", "--table"},
        {"soundsynth", "--frobnicate"},
        {"uidemo", "--headless"},
        {"motiondemo", "--frames many"},
        {"bindgen", "--code out"},
        {"bindgen", "--source assets --code"},
        {"bindgen", "--source assets --code out --bundles b"},
        {"pfxtour", "--out"},
        {"pfxtour", "--headless --frames many"},
        {"atlasgen", ""},
        {"atlasgen", "--art"},
        {"atlasgen", "--art A --sheets x.png"},
        {"pagetour", "--langs en"},
        {"pagetour", "--langs en-US,xx --sizes 1080x1920"},
        {"pagetour", "--langs ,"},
        {"pagetour", "--template t.prefab --screenshot s.png --lang EN-us"},
        {"savemaker", "--level 300"},
        {"savemaker", "--save-dir /tmp/x --level 0"},
        {"savemaker", "--save-dir /tmp/x --level 300 --coins -5"},
        {"savemaker", "--save-dir /tmp/x --level 300 --gems 5"},
        {"savemaker", "--save-dir /tmp/x --level 300 --journey-level 52"},
        {"savemaker", "--save-dir /tmp/x --level 300 --journey-level 0"},
        {"savemaker", "--save-dir /tmp/x --level 19 --journey-level 3"},
        {"savemaker", "--save-dir /tmp/x --level 300 --journey-guide maybe"},
        {"savemaker", "--save-dir /tmp/x --level 300 --journey-level 3 --now 2026-04-10"},
    };
    for (const auto& [tool, args] : cases) {
        Result r = RunTool(tool, args);
        EXPECT_EQ(r.code, 2) << tool << " " << args << ": " << r.err;
        // rfind with start position 0 can match only at the very beginning, so this asks that the
        // message starts with the tool's name and a colon.
        EXPECT_EQ(r.err.rfind(std::string(tool) + ": ", 0), 0u) << tool << " " << args << ": " << r.err;
        EXPECT_NE(r.err.find(std::string("usage: ") + tool), std::string::npos) << tool << " " << args;
        EXPECT_TRUE(r.out.empty()) << tool << " " << args;
    }
}
