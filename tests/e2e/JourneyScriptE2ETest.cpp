// The real game executable, run headless inside a journey week (`--now`) from saves the save maker writes past
// main level 19, played through the documented paths as a person would: the first home visit's guide points at
// the bar's journey tab, the tab opens the map, its Play starts journey level 1, played by drags, and the map
// comes back with node 2 in progress. From a save on journey level 10, a chest node, finishing it pays that
// chest once; the back key on the map asks to quit. With the week done, the map's Continue plays main levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tests/support/GameProcess.h"

namespace {

const char* const Now = "2026-04-10T10:00:00";  // a Friday: the week opened on Monday the 6th
const char* const Tab = "@Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem";
const char* const MapPlay = "@Canvas/Play1/JourneyUI/Content/PlayBtnWrapper/PlayBtn";
const char* const QuitNo = "@Canvas/Dialog/QuitGameUI/Content/Panel/BtnNo";

std::string JourneyTile(int id) {
    return "@Canvas/Play1/JourneyPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
std::string MapNode(const char* cell, int level) {
    return std::string("@Canvas/Play1/JourneyUI/Content/Scroller/Viewport/Container/") + cell + "/Node_" +
           std::to_string(level);
}

using Drag = std::pair<int, int>;  // first and last tile of an answer
// Journey level 1, the first Crumbs level of a new journey player, "Creation": VINE LAND TREE DUST.
const std::vector<Drag> Level1 = {{301, 304}, {103, 403}, {104, 404}, {0, 3}};
// Level 10 of this week, an Initials level asking for three words starting with S: SUIT SOCK SHORTS.
const std::vector<Drag> Level10 = {{2, 302}, {2, 5}, {400, 405}};

std::string Answers(const std::vector<Drag>& level) {
    std::string script;
    for (const auto& [from, to] : level)
        script += "drag " + JourneyTile(from) + " " + JourneyTile(to) + " 0.3\nwait 1.6\n";
    return script;
}
// A picture for people to look at, when WS_SHOT_DIR asks for them.
std::string Shot(const std::string& name) {
    const char* dir = std::getenv("WS_SHOT_DIR");
    return dir ? "screenshot " + std::string(dir) + "/journey-script-" + name + ".png\n" : std::string();
}

// The coins and hints the game's tables (as built into its data) put in the chest of journey level `level` (none:
// zeros).
std::pair<int, int> ChestOf(int level) {
    const auto map = engine::JsonUtil::ParseBounded(
        engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/Tables/journeymap.json").value_or(""));
    const auto chests = engine::JsonUtil::ParseBounded(
        engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/Tables/journeychest.json").value_or(""));
    if (!map || !chests) return {0, 0};
    int chest = 0;
    for (const auto& row : *map)
        if (row.value("ID", 0) == level) chest = row.value("ChestID", 0);
    for (const auto& row : *chests)
        if (chest > 0 && row.value("ID", 0) == chest) return {row.value("Coin", 0), row.value("Hint", 0)};
    return {0, 0};
}

class JourneyScriptE2ETest : public ::testing::Test {
protected:
    static void Make(const std::string& dir, const std::string& args) {
        const std::string cmd = "timeout 60 " + std::string(WS_BIN_DIR) + "/savemaker --data-dir " + WS_DATA_DIR +
                                " --save-dir " + dir + " --level 25 --now " + Now + " " + args + " >" + dir +
                                "/maker.log 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << engine::Files::ReadAll(dir + "/maker.log").value_or("");
    }
    void Make(const std::string& args) { Make(_dir.path, args); }
    static int Run(const std::string& dir, const std::string& script) {
        engine::Files::WriteAll(dir + "/journey.txt", script);
        return game::test::RunHeadless(dir, "--now " + std::string(Now) + " --script " + dir + "/journey.txt", 280);
    }
    int Run(const std::string& script) { return Run(_dir.path, script); }
    std::string Log() const { return game::test::RunLog(_dir.path); }
    // Events named `name` of every run in the folder whose parameters hold `what`.
    size_t Events(const std::string& name, const std::string& what) const {
        size_t n = 0;
        for (const auto& e : game::test::DeviceLogEvents(_dir.path, name))
            n += e["params"].dump().find(what) != std::string::npos;
        return n;
    }
    game::test::TempFolder _dir{"ws-e2e-journey-script"};
};

TEST_F(JourneyScriptE2ETest, TheGuidesTabOpensTheMapWhosePlayLevelOneBringsItBackWithNodeTwoInProgress) {
    Make("--journey-guide unseen");
    // Start-up and the opening pan; home's greeting then opens the guide over the bar's journey tab (only the
    // tab takes the tap). The map opens on its first visit of the week, level 1 in progress; its Play starts
    // level 1, found by drags; the level's end brings the map back, which steps on to node 2. Node 2 in
    // progress starts its level as Play does.
    const std::string script = "wait 12\n" + Shot("guide") + "tap " + Tab + "\nwait 5\n" + Shot("first-visit") +
                               "tap " + MapPlay + "\nwait 5\n" + Shot("level-1") + Answers(Level1) + "wait 12\n" +
                               Shot("after-level-1") + "tap " + MapNode("JourneyStartCellView", 2) + "\nwait 4\n" +
                               Shot("level-2") + "quit\n";
    ASSERT_EQ(Run(script), 0) << Log();
    auto save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Journey);
    EXPECT_TRUE(save->Journey->AlreadyShownNewbieGuide) << "the guide was shown";
    EXPECT_FALSE(save->Journey->IsFirstJourneyInThisWeek) << "the first visit is over";
    EXPECT_EQ(save->Journey->LevelIndex, 2);
    EXPECT_EQ(save->Journey->DisplayedLevel, 2) << "node 1 finished, node 2 in progress";
    EXPECT_EQ(Events("btn_click", "journey_scr"), 2u) << "the map's Play, then node 2";
    EXPECT_EQ(Events("coins_change", "journey_chest"), 0u) << "node 1 has no chest";

    // The guide's dim takes every other tap: home's Play under it is refused, and the run says by what.
    game::test::TempFolder other("ws-e2e-journey-guide");
    Make(other.path, "--journey-guide unseen");
    EXPECT_EQ(Run(other.path, "wait 12\ntap @Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play\nwait 1\nquit\n"), 1);
    EXPECT_NE(game::test::RunLog(other.path).find("is under Canvas/Dialog/JourneyGuideUI"), std::string::npos)
        << game::test::RunLog(other.path);
}

TEST_F(JourneyScriptE2ETest, FinishingTheChestLevelTenPaysItsChestOnceAndTheBackKeyAsksToQuit) {
    const auto [coin, hint] = ChestOf(10);
    ASSERT_GT(coin, 0);
    ASSERT_GT(hint, 0);
    Make("--journey-level 10 --coins 500 --hints 2");
    const std::string first = "wait 9\ntap " + std::string(Tab) + "\nwait 4\n" + Shot("level-10-map") + "tap " +
                              MapPlay + "\nwait 5\n" + Answers(Level10) + "wait 12\n" + Shot("level-10-paid") +
                              "key back\nwait 1\n" + Shot("quit") + "tap " + QuitNo + "\nwait 1\nquit\n";
    ASSERT_EQ(Run(first), 0) << Log();
    auto save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Journey && save->Props);
    EXPECT_EQ(save->Journey->LevelIndex, 11);
    EXPECT_EQ(save->Journey->DisplayedLevel, 11);
    EXPECT_EQ(save->Props->CoinNum, 500 + coin);
    EXPECT_EQ(save->Props->HintCount, 2 + hint);
    EXPECT_EQ(Events("coins_change", "journey_chest"), 1u);

    // A second start opens the map on node 11 and pays nothing more.
    const std::string second = "wait 9\ntap " + std::string(Tab) + "\nwait 4\n" + Shot("level-11-map") + "quit\n";
    ASSERT_EQ(Run(second), 0) << Log();
    save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Journey && save->Props);
    EXPECT_EQ(save->Journey->DisplayedLevel, 11);
    EXPECT_EQ(save->Props->CoinNum, 500 + coin);
    EXPECT_EQ(save->Props->HintCount, 2 + hint);
    EXPECT_EQ(Events("coins_change", "journey_chest"), 1u);
}

TEST_F(JourneyScriptE2ETest, WithTheWeekDoneTheMapsContinueStartsTheNextMainLevel) {
    Make("--journey-level 51");
    const std::string script = "wait 9\ntap " + std::string(Tab) + "\nwait 4\n" + Shot("week-done") + "tap " + MapPlay +
                               "\nwait 5\n" + Shot("continue") + "quit\n";
    ASSERT_EQ(Run(script), 0) << Log();
    const auto shown = game::test::DeviceLogEvents(_dir.path, "game_scr_show");
    ASSERT_EQ(shown.size(), 1u) << Log();
    EXPECT_EQ(shown[0]["params"]["scr_name"], "mg_scr");
    EXPECT_EQ(shown[0]["params"]["source"], "journey_scr");
    EXPECT_EQ(shown[0]["params"]["level_id"], "25");
    EXPECT_EQ(Events("coins_change", "journey_chest"), 0u) << "the chests were paid before";
}

}  // namespace
