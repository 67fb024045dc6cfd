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

TEST(SaveMakerE2E, AtLevel5TheHintsGuideGivesAHintThatTheLiftedButtonUses) {
    // README's script: the guide's free hint is used through the guide, and the next start shows no guide.
    game::test::TempFolder dir("ws-e2e-savemaker");
    const std::string log = dir.path + "/maker.log";
    ASSERT_EQ(RunSaveMaker("--save-dir " + dir.path + " --level 5 --hints 0", log), 0);
    const std::string play = "tap @Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play\nwait 4\n";
    const std::string hint = "tap @Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Bottom/Left/Hint\nwait 2\n";
    ASSERT_EQ(game::test::RunHeadlessScript(dir.path, "wait 9\n" + play + hint + "quit\n"), 0)
        << game::test::RunLog(dir.path);
    const auto used = game::test::DeviceLogEvents(dir.path, "prop_use");
    ASSERT_EQ(used.size(), 1u) << game::test::RunLog(dir.path);
    EXPECT_EQ(used[0]["params"]["prop_name"], "hint");
    EXPECT_EQ(used[0]["params"]["prop_left"], 0);
    auto save = game::test::LoadSave(dir.path);
    ASSERT_TRUE(save && save->Play && save->Props);
    EXPECT_TRUE(save->Play->HasShowHintGuide);
    EXPECT_EQ(save->Props->HintCount, 0);
    EXPECT_EQ(save->Props->CoinNum, 2000);  // the hint was the guide's gift, not bought

    // A new start of level 5: no guide, so the same tap buys a hint with coins.
    ASSERT_EQ(game::test::RunHeadlessScript(dir.path, "wait 9\n" + play + hint + "quit\n"), 0);
    save = game::test::LoadSave(dir.path);
    ASSERT_TRUE(save && save->Props);
    EXPECT_LT(save->Props->CoinNum, 2000);
}
