// The save maker writes a returning player's save that the game starts from, as README says a person uses it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"

namespace {

int RunSaveMaker(const std::string& args, const std::string& log) {
    const std::string cmd = "timeout 60 " + std::string(WS_BIN_DIR) + "/savemaker --data-dir " + WS_DATA_DIR + " " +
                            args + " >" + log + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SaveMakerE2E, APlayerWrittenAtLevel300StartsAtHomeAndPlaysLevel300) {
    game::test::TempFolder dir("ws-e2e-savemaker");
    const std::string log = dir.path + "/maker.log";
    ASSERT_EQ(RunSaveMaker("--save-dir " + dir.path + " --level 300 --coins 5000", log), 0)
        << engine::Files::ReadAll(log).value_or("");

    // A second run keeps the save it finds; the game's own progress is never written over by mistake.
    EXPECT_EQ(RunSaveMaker("--save-dir " + dir.path + " --level 7", log), 1);
    EXPECT_NE(engine::Files::ReadAll(log).value_or("").find("--force"), std::string::npos);

    // No first-start transition and no guide: home is up by the end of its opening pan.
    ASSERT_EQ(game::test::RunHeadlessScript(dir.path,
                                            "wait 9\ntap @Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play\n"
                                            "wait 3\nquit\n"),
              0)
        << game::test::RunLog(dir.path);
    const auto shown = game::test::DeviceLogEvents(dir.path, "game_scr_show");
    ASSERT_FALSE(shown.empty()) << game::test::RunLog(dir.path);
    EXPECT_EQ(shown.back()["params"]["scr_name"], "mg_scr");
    EXPECT_EQ(shown.back()["params"]["level_id"], "300");

    auto save = game::test::LoadSave(dir.path);
    ASSERT_TRUE(save && save->Play && save->Props);
    EXPECT_EQ(save->Play->LevelIndex, 300);
    EXPECT_EQ(save->Props->CoinNum, 5000);
}
