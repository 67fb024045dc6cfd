// The real game executable, run headless with a script that plays a new player's first three levels the
// way a finger would: a drag from each answer's first letter tile to its last through the tiles' script
// paths, the level-complete page's Next button, quit. What it leaves behind is what the player earned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"
#include "tests/support/GameProcess.h"

namespace {

// The script paths the game documents for its players' scripts.
std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
const char* const NextButton = "@Canvas/Play1/MainPlayFinishUI/Content/Fit/Buttons/LevelNewGame";
// Level 1's guide closes with its got-it button at its last step, before the last word.
const char* const GotItButton = "@Canvas/Dialog/NewbieGuideUI/Content/GotItBtn";

using Drag = std::pair<int, int>;  // first and last tile of a run

// A new player's first three levels: each answer from its first letter to its last. Level 2 starts with a
// run that spells no word.
const std::vector<std::vector<Drag>> Levels = {
    {{4, 404}, {2, 402}, {1, 401}, {100, 300}},              // SHINE SPARK GLORY RAY, in the teaching order
    {{0, 2}, {2, 302}, {101, 401}, {100, 400}, {103, 303}},  // (SOF), FOND WARM DEAR HUG
    {{102, 402}, {200, 202}, {203, 403}, {0, 3}},            // STAG RAT ELK LION
};

class MainPlayScriptE2ETest : public ::testing::Test {
protected:
    int RunScript(const std::string& script) {
        return game::test::RunHeadlessScript(_dir.path, script, 280, "play.txt");
    }
    std::string Log() const { return game::test::RunLog(_dir.path); }
    // The save as the next start would load it.
    std::unique_ptr<game::StoreRoot> Load() { return game::test::LoadSave(_dir.path); }
    // The device log's analytics events named `name`, in order.
    std::vector<engine::Json> Events(const std::string& name) const {
        return game::test::DeviceLogEvents(_dir.path, name);
    }

    game::test::TempFolder _dir{"ws-e2e-play"};
};

TEST_F(MainPlayScriptE2ETest, ANewPlayerPlaysTheFirstThreeLevelsByDraggingOverTheBoard) {
    // Start-up, the background's first-start transition (the level 3.5 s in), level 1 shown.
    std::string script = "frames 540\n";
    for (size_t n = 0; n < Levels.size(); ++n) {
        const auto& level = Levels[n];
        // Level 2 opens with the shuffle's guide; a tap on its dim, away from the lifted button, closes it.
        if (n == 1) script += "wait 1.5\ntap 540 120\nwait 1\n";
        for (size_t i = 0; i < level.size(); ++i) {
            // On level 1 the guide comes back after each word (and takes its time to show) until its last step,
            // which the player closes.
            if (n == 0 && i + 1 == level.size()) script += "tap " + std::string(GotItButton) + "\nwait 0.5\n";
            const auto [from, to] = level[i];
            script += "drag " + Tile(from) + " " + Tile(to) + " 0.3\n" + (n == 0 ? "wait 1.5\n" : "frames 40\n");
        }
        // The clear waits out the last flight, then the level-complete page plays its entrance.
        script += "wait 6\ntap " + std::string(NextButton) + "\nwait 2\n";
    }
    script += "quit\n";
    ASSERT_EQ(RunScript(script), 0) << Log();
    EXPECT_EQ(Log().find("no node at"), std::string::npos) << Log();

    auto save = Load();
    ASSERT_TRUE(save && save->Play && save->Props);
    EXPECT_EQ(save->Play->LevelIndex, 4);
    // None of these levels has a bonus word or ends a chapter: the player keeps the starting coins.
    EXPECT_EQ(save->Props->CoinNum, 200);

    const auto cleared = Events("level_clear_record");
    ASSERT_EQ(cleared.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& params = cleared[static_cast<size_t>(i)]["params"];
        EXPECT_EQ(params["level_id"], std::to_string(i + 1));
        EXPECT_EQ(params["source"], "mg_scr");
        // The run over no word was judged a wrong one.
        EXPECT_EQ(params["wrong_num"], i == 1 ? "1" : "0") << "level " << i + 1;
    }
    const auto shown = Events("dlg_show");
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& e : shown) EXPECT_EQ(e["params"]["dlg_name"], "level_result_dlg");
    const auto next = Events("btn_click");
    ASSERT_EQ(next.size(), 3u);
    for (const auto& e : next) EXPECT_EQ(e["params"]["btn_name"], "next_level_btn");
    // Each Next opened the following level's play screen.
    const auto screens = Events("game_scr_show");
    int played = 0;
    for (const auto& e : screens)
        played += e["params"]["scr_name"] == "mg_scr" && e["params"]["source"] == "level_result_dlg";
    EXPECT_EQ(played, 3);
}

TEST_F(MainPlayScriptE2ETest, AReturningPlayerPlaysALargerBoardThenASmallerOneByTheTilePaths) {
    // Level 8 is 6 x 5, level 9 5 x 5: after the larger board, tiles of the pool wait unseen beside the
    // smaller board's, and a path must still name the tile shown in its cell.
    {
        game::StoreRoot root;
        root.Init();
        root.Play->LevelIndex = 8;
        root.Play->HasShowNewbieLast = true;
        // The rate prompt of level 8 was answered before.
        root.Rate->ShowedLevel = {8};
        root.Common->IsFirstSession = false;
        root.SaveCount = 1;
        ASSERT_TRUE(game::test::WriteSlot(_dir.path, "A", game::StoreSerializer::Encode(root)));
        engine::PrefStore prefs(_dir.path + "/prefs.json");
        prefs.SetInt("StoreStoreData", 1);
        ASSERT_TRUE(prefs.Flush());
    }
    const std::vector<std::vector<Drag>> levels = {
        {{200, 500}, {3, 203}, {301, 304}, {501, 504}, {1, 201}},  // MOTH ANT WORM GNAT BUG
        {{101, 104}, {400, 402}, {302, 304}, {1, 3}, {0, 200}},    // GULL JAY EGG HEN OWL
    };
    // The opening pan ends at home; Play starts level 8 through the background's transition.
    std::string script = "wait 9\ntap @Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play\nwait 3\n";
    for (const auto& level : levels) {
        for (const auto& [from, to] : level) script += "drag " + Tile(from) + " " + Tile(to) + " 0.3\nframes 40\n";
        script += "wait 6\ntap " + std::string(NextButton) + "\nwait 2\n";
    }
    script += "quit\n";
    ASSERT_EQ(RunScript(script), 0) << Log();
    EXPECT_EQ(Log().find("[Headless]"), std::string::npos) << Log();
    auto save = Load();
    ASSERT_TRUE(save && save->Play);
    EXPECT_EQ(save->Play->LevelIndex, 10);
    const auto cleared = Events("level_clear_record");
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ(cleared[0]["params"]["level_id"], "8");
    EXPECT_EQ(cleared[1]["params"]["level_id"], "9");
}

}  // namespace
