// The real game executable, run headless on the device clocks `--now` sets: a player who met the puppy at
// home in the morning finds its reward waiting after noon, claims it with taps through the documented script
// paths, and finds nothing more to claim later in the same half-day.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/base/DateTime.h"
#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"

namespace {

using engine::DateTime;

std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
const char* const HomePuppy = "@Canvas/Background/BackgroundUI/Content/Layer2/Puppy/Body";
const char* const ClaimButton = "@Canvas/Dialog/PuppyDailyRewardUI/Content/Panel/ClaimBtn";

class PuppyScriptE2ETest : public ::testing::Test {
protected:
    int Run(const std::string& now, const std::string& script) {
        engine::Files::WriteAll(_dir.path + "/puppy.txt", script);
        return game::test::RunHeadless(_dir.path, "--now " + now + " --script " + _dir.path + "/puppy.txt", 280);
    }
    std::string Log() const { return game::test::RunLog(_dir.path); }
    size_t Events(const std::string& name, const std::string& fragment) const {
        size_t n = 0;
        for (const auto& e : game::test::DeviceLogEvents(_dir.path, name))
            n += e["params"].dump().find(fragment) != std::string::npos;
        return n;
    }
    game::test::TempFolder _dir{"ws-e2e-puppy"};
};

TEST_F(PuppyScriptE2ETest, TheMorningsPuppyHasARewardAfterNoonAndNothingMoreThatHalfDay) {
    // 09:00, a new player: level 1 (its guide's order), then home with the back key, where the puppy
    // announces the morning's reward; the player leaves it.
    std::string first = "frames 540\n";
    for (auto [from, to] : {std::pair{4, 404}, std::pair{2, 402}, std::pair{1, 401}})
        first += "drag " + Tile(from) + " " + Tile(to) + " 0.3\nwait 1.5\n";
    first += "tap @Canvas/Dialog/NewbieGuideUI/Content/GotItBtn\nwait 0.5\n";
    first += "drag " + Tile(100) + " " + Tile(300) + " 0.3\nframes 40\nwait 6\nkey back\nwait 4\nquit\n";
    ASSERT_EQ(Run("2026-04-10T09:00:00", first), 0) << Log();
    auto save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->PuppyReward && save->Props);
    const DateTime morning = save->PuppyReward->TimeOfLastEnterHomePage;
    EXPECT_GE(morning, DateTime::FromParts(2026, 4, 10, 9, 0, 0));
    EXPECT_LT(morning, DateTime::FromParts(2026, 4, 10, 9, 5, 0));
    const int coins = save->Props->CoinNum, hints = save->Props->HintCount;

    // 12:05: the puppy greets with the reward; a tap opens the dialog and Claim flies it home.
    const std::string claim =
        std::string("frames 400\nwait 1\ntap ") + HomePuppy + "\nwait 1\ntap " + ClaimButton + "\nwait 3\nquit\n";
    ASSERT_EQ(Run("2026-04-10T12:05:00", claim), 0) << Log();
    save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->PuppyReward && save->Props);
    EXPECT_GE(save->PuppyReward->TimeOfLastEnterHomePage, DateTime::FromParts(2026, 4, 10, 12, 5, 0));
    EXPECT_GT(save->Props->CoinNum + save->Props->HintCount, coins + hints) << "the reward is kept";
    EXPECT_EQ(Events("dlg_show", "daily_reward_dlg"), 1u);
    const int claimedCoins = save->Props->CoinNum, claimedHints = save->Props->HintCount;

    // 12:30, the same half-day: the tap finds nothing to claim (the puppy only answers).
    ASSERT_EQ(Run("2026-04-10T12:30:00", std::string("frames 400\nwait 1\ntap ") + HomePuppy + "\nwait 1\nquit\n"), 0)
        << Log();
    save = game::test::LoadSave(_dir.path);
    ASSERT_TRUE(save && save->Props);
    EXPECT_EQ(Events("dlg_show", "daily_reward_dlg"), 1u);
    EXPECT_EQ(save->Props->CoinNum, claimedCoins);
    EXPECT_EQ(save->Props->HintCount, claimedHints);
    EXPECT_EQ(Events("durod_feedback", "home_scr"), 2u) << "both taps on the home puppy";
}

}  // namespace
