// The real game executable, run headless on a Saturday (`--now`) through the documented script paths: a
// player at level 35 one chrysalis short of the first hatch plays the level to its end, taps the
// level-complete page's butterfly entrance the hatch guide points at, and hatches a butterfly in the scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"

namespace {

std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
const char* const Entrance =
    "@Canvas/Play1/MainPlayFinishUI/Content/Fit/LeftActivityEntrance/EmptyEntrance/ButterflyEntrance/HatchBtn";
const char* const HatchButton = "@Canvas/Dialog/ButterflyHatchesUI/Content/Panel/HatchBtn";

TEST(ButterflyHatchScript, ALevelFillsTheEntranceItsGuidedTapOpensTheSceneAndTheHatchIsSaved) {
    game::test::TempFolder dir("ws-e2e-hatch");
    const std::string make = "timeout 60 " + std::string(WS_BIN_DIR) + "/savemaker --data-dir " + WS_DATA_DIR +
                             " --save-dir " + dir.path + " --level 35 --chrysalises 3 >/dev/null 2>&1";
    const int made = std::system(make.c_str());
    ASSERT_TRUE(WIFEXITED(made) && WEXITSTATUS(made) == 0);
    // Level 35's seven answers, each from its first tile to its last.
    std::string script = "wait 9\ntap @Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play\nwait 4\n";
    for (auto [from, to] : {std::pair{401, 404}, std::pair{0, 300}, std::pair{301, 304}, std::pair{1, 4},
                            std::pair{105, 405}, std::pair{201, 204}, std::pair{101, 104}})
        script += "drag " + Tile(from) + " " + Tile(to) + " 0.3\nwait 1\n";
    // The level's end, the entrance's count-up and the guide; its tap, the scene and the dialog; the hatch.
    script += "wait 9\ntap " + std::string(Entrance) + "\nwait 3\ntap " + HatchButton + "\nwait 5\nquit\n";
    engine::Files::WriteAll(dir.path + "/hatch.txt", script);
    ASSERT_EQ(game::test::RunHeadless(dir.path, "--now 2026-03-14T15:00:00 --script " + dir.path + "/hatch.txt", 280),
              0)
        << game::test::RunLog(dir.path);
    // What the next start loads (the save was made on today's clock, the run is dated earlier).
    auto save = game::test::LoadSave(dir.path);
    ASSERT_TRUE(save && save->Butterfly && save->Play);
    EXPECT_EQ(save->Play->LevelIndex, 36);
    ASSERT_EQ(save->Butterfly->ButterFlyHatchList.size(), 1u) << "the first hatch, always a new butterfly";
    const int id = save->Butterfly->ButterFlyHatchList.front();
    EXPECT_EQ(save->Butterfly->ButterFlyStarRatings[id], 1);
    EXPECT_EQ(save->Butterfly->UnhatchedChrysalisCount, 1) << "3 held, 2 from the level, 4 spent";
    EXPECT_TRUE(save->Butterfly->IsShowHatchGuide);
    // The taps as the device log tells them: the entrance's, then the hatch button's.
    std::string taps;
    for (const auto& e : game::test::DeviceLogEvents(dir.path, "event_btn_click")) taps += e["params"].dump();
    EXPECT_NE(taps.find("butterfly_scene_btn"), std::string::npos) << taps;
    EXPECT_NE(taps.find("butterfly_hatch_btn"), std::string::npos) << taps;
}

}  // namespace
