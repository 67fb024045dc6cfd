// The real game executable, run headless on a Saturday (`--now`) from a save the save maker writes at level
// 35, plays two main levels by the documented tile paths while the butterflies are open: each level hides
// two chrysalises, its end settles them into the save, and the level-complete page shows the butterfly
// entrance, whose tap opens the butterfly scene. On the Wednesday after, a level carries none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"

namespace {

std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
const char* const PlayButton = "@Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play";
const char* const FinishEntrance =
    "@Canvas/Play1/MainPlayFinishUI/Content/Fit/LeftActivityEntrance/EmptyEntrance/ButterflyEntrance/HatchBtn";

using Drag = std::pair<int, int>;  // first and last tile of an answer
// Level 35, "Music Makers": HARP LUTE DRUM TUBA OBOE GONG LYRE.
const std::vector<Drag> Level35 = {{401, 404}, {0, 300}, {301, 304}, {1, 4}, {105, 405}, {201, 204}, {101, 104}};
// Level 36, "Workshop": VISE FILE SAW NUT BOLT TOOL GLUE.
const std::vector<Drag> Level36 = {{4, 304}, {402, 405}, {102, 302}, {0, 2}, {200, 500}, {500, 503}, {105, 405}};
// Level 37, "Thankfulness": GLAD JOY HYMN PIE MEAL SONG.
const std::vector<Drag> Level37 = {{301, 304}, {105, 305}, {401, 404}, {0, 200}, {2, 5}, {101, 104}};

class ButterflyScriptE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string cmd = "timeout 60 " + std::string(WS_BIN_DIR) + "/savemaker --data-dir " + WS_DATA_DIR +
                                " --save-dir " + _dir.path + " --level 35 >" + _dir.path + "/maker.log 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << engine::Files::ReadAll(_dir.path + "/maker.log").value_or("");
    }
    int Run(const std::string& now, const std::string& script) {
        engine::Files::WriteAll(_dir.path + "/butterflies.txt", script);
        return game::test::RunHeadless(_dir.path, "--now " + now + " --script " + _dir.path + "/butterflies.txt", 280);
    }
    std::string Log() const { return game::test::RunLog(_dir.path); }
    // A picture for people to look at, when WS_SHOT_DIR asks for them.
    static std::string Shot(const std::string& name) {
        const char* dir = std::getenv("WS_SHOT_DIR");
        return dir ? "screenshot " + std::string(dir) + "/" + name + "\n" : std::string();
    }
    static std::string Answers(const std::vector<Drag>& level) {
        std::string script;
        for (const auto& [from, to] : level) script += "drag " + Tile(from) + " " + Tile(to) + " 0.3\nframes 40\n";
        return script;
    }
    // Events named `name` of every run in the folder whose parameters hold both texts.
    size_t Events(const std::string& name, const std::string& what, const std::string& source) const {
        size_t n = 0;
        for (const auto& e : game::test::DeviceLogEvents(_dir.path, name)) {
            const std::string params = e["params"].dump();
            n += params.find(what) != std::string::npos && params.find(source) != std::string::npos;
        }
        return n;
    }
    game::test::TempFolder _dir{"ws-e2e-butterfly"};
};

TEST_F(ButterflyScriptE2ETest, OnASaturdayTwoLevelsSettleTheirChrysalisesAndTheFinishPageLeadsToTheScene) {
    // Start-up and the opening pan, then level 35. Its start opens the butterfly help first (the back key closes
    // it) and shows where the chrysalises hide; the last find ends the level, and the level-complete page adds
    // the two to its entrance's count (0/4, then 2/4) before its Next button shows. The entrance's tap opens
    // the scene.
    const std::string first = "wait 9\n" + Shot("butterfly-script-home.png") + "tap " + PlayButton + "\nwait 4\n" +
                              "key back\nwait 2\n" + Shot("butterfly-script-level35.png") + Answers(Level35) +
                              "wait 6\n" + Shot("butterfly-script-complete35.png") + "wait 2\n" +
                              Shot("butterfly-script-complete35-settled.png") + "tap " + FinishEntrance + "\nwait 2\n" +
                              Shot("butterfly-script-scene.png") + "quit\n";
    ASSERT_EQ(Run("2026-03-14T10:00:00", first), 0) << Log();
    auto save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Play && save->Butterfly);
    EXPECT_EQ(save->Play->LevelIndex, 36);
    EXPECT_EQ(save->Butterfly->UnhatchedChrysalisCount, 2) << "the level's two chrysalises";
    EXPECT_EQ(save->Butterfly->LastChrysalisProgressCount, 2) << "the scene's bar caught up as it opened";
    EXPECT_TRUE(save->Butterfly->IsShowHelpGuide);
    EXPECT_EQ(Events("event_btn_click", "butterfly_scene_btn", "level_result_dlg"), 1u);
    EXPECT_EQ(Events("event_dlg_show", "butterfly_scene_dlg", "level_result_dlg"), 1u);

    // A later start the same day goes on from home: level 36 (no help this time) settles two more.
    const std::string second = "wait 9\ntap " + std::string(PlayButton) + "\nwait 4\n" + Answers(Level36) + "wait 8\n" +
                               Shot("butterfly-script-complete36-settled.png") + "quit\n";
    ASSERT_EQ(Run("2026-03-14T11:00:00", second), 0) << Log();
    save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Play && save->Butterfly);
    EXPECT_EQ(save->Play->LevelIndex, 37);
    EXPECT_EQ(save->Butterfly->UnhatchedChrysalisCount, 4);
    EXPECT_EQ(save->Butterfly->LastChrysalisProgressCount, 2) << "the scene was not opened: its bar still shows 2";

    // On the Wednesday after, the collection is closed: level 37 hides nothing and its end adds nothing.
    const std::string third = "wait 9\n" + Shot("butterfly-script-home-wednesday.png") + "tap " +
                              std::string(PlayButton) + "\nwait 4\n" + Shot("butterfly-script-level37.png") +
                              Answers(Level37) + "wait 8\n" + Shot("butterfly-script-complete37.png") + "quit\n";
    ASSERT_EQ(Run("2026-03-18T10:00:00", third), 0) << Log();
    save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Play && save->Butterfly);
    EXPECT_EQ(save->Play->LevelIndex, 38);
    EXPECT_EQ(save->Butterfly->UnhatchedChrysalisCount, 4);
    EXPECT_EQ(save->Butterfly->LevelChrysalisCount, 0);
}

}  // namespace
