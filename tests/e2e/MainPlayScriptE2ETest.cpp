// The real game executable, run headless with a script that plays a new player's first three levels the
// way a finger would: a drag from each answer's first letter tile to its last through the tiles' script
// paths, the level-complete page's Next button, quit. What it leaves behind is what the player earned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace {

// The script paths the game documents for its players' scripts.
std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
const char* const NextButton = "@Canvas/Play1/MainPlayFinishUI/Content/Fit/Buttons/LevelNewGame";

using Drag = std::pair<int, int>;  // first and last tile of a run

// A new player's first three levels: each answer from its first letter to its last. Level 2 starts with a
// run that spells no word.
const std::vector<std::vector<Drag>> Levels = {
    {{4, 404}, {2, 402}, {1, 401}, {100, 300}},          // SHINE SPARK GLORY RAY, in the teaching order
    {{0, 2}, {2, 302}, {0, 300}, {103, 403}, {4, 204}},  // (FON), LOVE FOND WARM HUG
    {{102, 402}, {200, 202}, {203, 403}, {0, 3}},        // STAG RAT ELK LION
};

class MainPlayScriptE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-e2e-play-XXXXXX";
        _dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    int RunScript(const std::string& script) {
        engine::Files::WriteAll(_dir + "/play.txt", script);
        std::string cmd = std::string("timeout 280 ") + WS_BIN_DIR + "/wordsearch --headless --script " + _dir +
                          "/play.txt --save-dir " + _dir + " --data-dir " + WS_DATA_DIR + " >" + _dir + "/run.log 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return engine::Files::ReadAll(_dir + "/run.log").value_or(""); }

    // The save as the next start would load it.
    std::unique_ptr<game::StoreRoot> Load() {
        std::string previous = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(_dir);
        engine::PrefStore::ResetShared();
        game::StoreMgr store;
        store.Init();
        auto root = std::make_unique<game::StoreRoot>();
        game::StoreSerializer::TryDecode(game::StoreSerializer::Encode(*game::StoreRoot::Inst), *root);
        store.Release();
        game::StoreRoot::SetInst(nullptr);
        engine::Paths::SetPersistentDataPath(previous);
        engine::PrefStore::ResetShared();
        return root;
    }
    // The device log's analytics events named `name`, in order.
    std::vector<engine::Json> Events(const std::string& name) const {
        std::vector<engine::Json> out;
        std::istringstream lines(engine::Files::ReadAll(_dir + "/device-log.jsonl").value_or(""));
        std::string line;
        while (std::getline(lines, line)) {
            auto json = engine::JsonUtil::ParseBounded(line);
            if (json && json->value("kind", "") == "event" && json->value("name", "") == name) out.push_back(*json);
        }
        return out;
    }

    std::string _dir;
};

TEST_F(MainPlayScriptE2ETest, ANewPlayerPlaysTheFirstThreeLevelsByDraggingOverTheBoard) {
    // Start-up, the background's first-start transition (the level 3.5 s in), level 1 shown.
    std::string script = "frames 540\n";
    for (const auto& level : Levels) {
        for (const auto& [from, to] : level) script += "drag " + Tile(from) + " " + Tile(to) + " 0.3\nframes 40\n";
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

}  // namespace
