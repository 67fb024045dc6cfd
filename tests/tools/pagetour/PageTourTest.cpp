// The page tour run as a developer runs it, on the pages that move while they are shot: the play screen
// (and the same screen mid-drag), the level-complete page, whose show is its whole entrance, the
// interstitial loading page, which closes itself soon after it has shown, the butterfly player's home, and the
// journey player's map and guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/Files.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

class PageTourTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-pagetour-test-XXXXXX";
        _dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(_dir); }

    int Run(const std::string& pages) {
        const std::string cmd = "timeout 250 " + std::string(WS_BIN_DIR) + "/pagetour --out " + _dir +
                                "/tour --langs en-US --sizes 1080x1920 --pages " + pages + " >" + _dir +
                                "/log.txt 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return engine::Files::ReadAll(_dir + "/log.txt").value_or(""); }
    std::string Shot(const std::string& name) const { return _dir + "/tour/en-US/1080x1920/" + name + ".png"; }

    // Pixels of the picture, in its lower `fraction` (1: all of it), for which `wanted` holds.
    static int Count(const std::string& file, float fraction, const std::function<bool(engine::Color)>& wanted) {
        std::string error;
        auto picture = engine::Texture::LoadFile(file, &error);
        EXPECT_TRUE(picture) << file << ": " << error;
        if (!picture) return 0;
        int n = 0;
        const int rows = static_cast<int>(static_cast<float>(picture->Height()) * fraction);
        for (int y = 0; y < rows; ++y)  // rows count from the bottom
            for (int x = 0; x < picture->Width(); ++x) n += wanted(picture->PixelAt(x, y));
        return n;
    }
    static bool Vivid(engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.35f; }
    static bool Green(engine::Color c) { return c.g > c.r + 0.12f && c.g > c.b + 0.1f; }

    std::string _dir;
};

TEST_F(PageTourTest, ShootsThePlayScreenMidDragTheLevelCompletePageAndTheInterstitialPage) {
    ASSERT_EQ(Run("HomeUI,MainPlayUI,MainPlayFinishUI,LoadingInterUI"), 0) << Log();
    EXPECT_EQ(Log().find("[error]"), std::string::npos) << Log();
    for (const char* name : {"05_MainPlayUI", "05_MainPlayUI_Drag", "05_MainPlayUI_Puppy", "06_MainPlayFinishUI",
                             "06_MainPlayFinishUI_Cheer", "24_LoadingInterUI"})
        EXPECT_TRUE(fs::exists(Shot(name))) << name;
    EXPECT_TRUE(fs::exists(_dir + "/tour/en-US/1080x1920/sheet.png"));

    // Mid-drag the run's colour covers three tiles and the floating word shows above the board.
    const int still = Count(Shot("05_MainPlayUI"), 1, Vivid);
    const int dragging = Count(Shot("05_MainPlayUI_Drag"), 1, Vivid);
    EXPECT_GT(dragging - still, 40000) << still << " against " << dragging;
    // The Next button has come in under the puppy, in the lower part of the level-complete page.
    EXPECT_GT(Count(Shot("06_MainPlayFinishUI"), 0.4f, Green), 30000);

    // The butterfly player, at level 35, has the journey and so the bottom bar over the hill's pale green foot.
    const auto hill = [](engine::Color c) { return c.g > c.r + 0.06f && c.g > c.b + 0.08f; };
    for (const char* name : {"04_HomeUI_ButterflyOpen", "04_HomeUI_ButterflyLocked"}) {
        ASSERT_TRUE(fs::exists(Shot(name))) << name;
        EXPECT_LT(Count(Shot(name), 0.04f, hill), 10000) << name;
    }
    // The tour's own player, at level 5, has no journey yet: nothing covers the hill's foot at home.
    ASSERT_TRUE(fs::exists(Shot("04_HomeUI")));
    EXPECT_GT(Count(Shot("04_HomeUI"), 0.04f, hill), 10000);
}

TEST_F(PageTourTest, ShootsTheJourneyPlayersGuideAndMapInTheGamesOwnState) {
    // A game of its own: the guide home's greeting opens, the map its tab opens (first visit), home again by the
    // bar, mid-week with a chest's rewards, the week done. Nothing is opened over a page the game opened itself.
    ASSERT_EQ(Run("JourneyUI,JourneyGuideUI,HomeNavigationUI"), 0) << Log();
    EXPECT_EQ(Log().find("[error]"), std::string::npos) << Log();
    for (const char* name : {"50_JourneyGuideUI", "48_JourneyUI", "49_HomeNavigationUI", "48_JourneyUI_MidWeekChest",
                             "48_JourneyUI_AllCleared"})
        EXPECT_TRUE(fs::exists(Shot(name))) << name;
    // The guide dims the screen; the map does not.
    const auto dark = [](engine::Color c) { return c.r + c.g + c.b < 1.2f; };
    EXPECT_GT(Count(Shot("50_JourneyGuideUI"), 1, dark), 3 * Count(Shot("48_JourneyUI"), 1, dark));
}

}  // namespace
