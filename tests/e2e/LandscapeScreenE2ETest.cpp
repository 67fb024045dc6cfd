// The game on a landscape screen: it keeps its portrait frame, the full height and a portrait width in the
// middle, the sides in the clear colour, and a script plays level 1 by its tile paths as on a phone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Texture.h"
#include "tests/support/GameProcess.h"

namespace {

std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}

bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(LandscapeScreen, AWideScreenShowsThePortraitGameWholeInItsMiddleAndItPlaysThere) {
    game::test::TempFolder wide{"ws-e2e-wide"}, narrow{"ws-e2e-narrow"};
    const std::string now = " --now 2026-04-10T10:00:00 ";
    // Level 1 on screen, then played through by the README's tile paths.
    std::string script = "frames 540\nscreenshot " + wide.path + "/level-1.png\n";
    for (auto [from, to] : {std::pair{4, 404}, {2, 402}, {1, 401}})
        script += "drag " + Tile(from) + " " + Tile(to) + " 0.3\nwait 1.5\n";
    script += "tap @Canvas/Dialog/NewbieGuideUI/Content/GotItBtn\nwait 0.5\n";
    script += "drag " + Tile(100) + " " + Tile(300) + " 0.3\nframes 40\nwait 6\n";
    script += "tap @Canvas/Play1/MainPlayFinishUI/Content/Fit/Buttons/LevelNewGame\nwait 2\nquit\n";
    ASSERT_TRUE(engine::Files::WriteAll(wide.path + "/play.txt", script));
    ASSERT_EQ(game::test::RunHeadless(wide.path, "--size 1920x1080" + now + "--script " + wide.path + "/play.txt", 280),
              0)
        << game::test::RunLog(wide.path);
    auto save = game::test::LoadSave(wide.path);
    ASSERT_TRUE(save && save->Play);
    EXPECT_EQ(save->Play->LevelIndex, 2) << game::test::RunLog(wide.path);

    // The same moment on a phone-shaped screen of the same height.
    ASSERT_TRUE(engine::Files::WriteAll(narrow.path + "/shot.txt",
                                        "frames 540\nscreenshot " + narrow.path + "/level-1.png\nquit\n"));
    ASSERT_EQ(game::test::RunHeadless(narrow.path, "--size 608x1080" + now + "--script " + narrow.path + "/shot.txt"),
              0)
        << game::test::RunLog(narrow.path);

    auto w = engine::Texture::LoadFile(wide.path + "/level-1.png");
    auto n = engine::Texture::LoadFile(narrow.path + "/level-1.png");
    ASSERT_TRUE(w && n);
    ASSERT_EQ(w->Width(), 1920);
    ASSERT_EQ(w->Height(), 1080);
    ASSERT_EQ(n->Width(), 608);
    const int left = (1920 - 608) / 2;
    // The sides are the clear colour, all of them.
    const engine::Color side = w->PixelAt(0, 0);
    int offSide = 0;
    for (int y = 0; y < 1080; y += 4)
        for (int x = 0; x < 1920; x += 4)
            if ((x < left || x >= left + 608) && !Near(w->PixelAt(x, y), side)) ++offSide;
    EXPECT_EQ(offSide, 0);
    EXPECT_GT(side.r, 0.5f) << "the sides are the game's paper tone, not black";
    // The middle is the phone's picture: the board and every tile on it.
    int differ = 0, total = 0;
    for (int y = 0; y < 1080; y += 2)
        for (int x = 0; x < 608; x += 2, ++total)
            if (!Near(w->PixelAt(left + x, y), n->PixelAt(x, y), 0.06f)) ++differ;
    EXPECT_LT(differ, total / 100) << differ << " of " << total << " pixels differ";
}

}  // namespace
