/*
 * Tests the counting of sessions, versions and days at start, while the game runs and on resume. A
 * start is played by creating an EnvDataMgr and calling Init, then InitCrossDay, then CheckLiveDay
 * where live days matter; a later start is a second object on the same save after the first one's
 * Release. The day number in the save is compared with the fake clock, and a difference goes out
 * as a day message that the fixture collects in crossDays. The per-frame message drives this check
 * while the game stays open.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "core/DateTimeExtension.h"
#include "core/data/EnvDataMgr.h"
#include "engine/loop/Player.h"

namespace game {
namespace {

class EnvDataMgrTest : public testing::DataTestEnv {
protected:
    // Frames of 1/60 s, each moving the device clock with it and sending the per-frame message.
    void RunSeconds(double seconds) {
        engine::Player player;
        player.AddLateHook(0, [] { Messager::Dispatch<>(MessageCmd::OnUpdate); });
        // 49 seconds make 2940 frames, and a part of a frame is dropped. The clock moves before
        // the frame runs, so the hook's message is handled at the new time.
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            clock.Advance(1.0 / 60);
            player.RunFrame(1.0f / 60);
        }
    }
    CommonData& Common() { return *StoreRoot::Inst->Common; }
};

TEST_F(EnvDataMgrTest, FirstStartCountsTheFirstDay) {
    EnvDataMgr env;
    env.Init();
    // Init clears the flag in the save but keeps true in the object, because the next start has to
    // read false.
    EXPECT_TRUE(env.IsFirstSession);
    EXPECT_FALSE(Common().IsFirstSession);
    EXPECT_TRUE(env.IsFirstDay);
    EXPECT_EQ(env.InstallTime, clock.Now());
    EXPECT_EQ(env.InstallVersion, *AppVersion::Parse("1.0.0"));
    EXPECT_EQ(env.CurVersion, *AppVersion::Parse("1.0.0"));

    env.InitCrossDay();
    env.CheckLiveDay();
    EXPECT_EQ(crossDays, std::vector<int>{1});
    EXPECT_EQ(Common().PlayDays, 0);
    EXPECT_EQ(Common().LastDayTime, DateTimeExtension::TotalOfDays(clock.Now()));
    // This counts days from 1970-01-01: 1 January 2026 is 20454 (56 years of 365 days plus 14 leap
    // days), and 14 March is 72 days later.
    EXPECT_EQ(Common().LastDayTime, 20526);  // 2026-03-14
    EXPECT_TRUE(Common().IsLiveDay);
    EXPECT_EQ(Common().LiveDays, 1);
    // The flag stays for the whole run.
    EXPECT_TRUE(env.IsFirstSession);
    env.Release();
    EXPECT_EQ(Messager::Count(MessageCmd::OnUpdate), 0u);
}

TEST_F(EnvDataMgrTest, LaterStartOnTheSameDayChangesNothing) {
    EnvDataMgr first;
    first.Init();
    first.InitCrossDay();
    first.CheckLiveDay();
    first.Release();
    // Drops the message of the first start, so an empty list below means that the second start
    // sent none.
    crossDays.clear();
    clock.Advance(3600);

    EnvDataMgr second;
    second.Init();
    second.InitCrossDay();
    second.CheckLiveDay();
    EXPECT_FALSE(second.IsFirstSession);
    EXPECT_TRUE(crossDays.empty());
    EXPECT_EQ(Common().LiveDays, 1);
}

TEST_F(EnvDataMgrTest, OpenOverMidnightRaisesOneDayWithinAMinute) {
    clock.Set(engine::DateTime::FromParts(2026, 3, 14, 23, 59, 10));
    EnvDataMgr env;
    env.Init();
    env.InitCrossDay();
    env.CheckLiveDay();
    crossDays.clear();

    RunSeconds(49);  // 23:59:59
    EXPECT_TRUE(crossDays.empty());
    // The 110 seconds from 23:59:10 end at 00:01:00. The test does not ask for the message at
    // midnight itself, only by the end of the first minute.
    RunSeconds(61);  // past 00:01
    EXPECT_EQ(crossDays, std::vector<int>{1});
    // PlayDays moves to 1 at once, while LiveDays waits for a CheckLiveDay call that finds
    // IsLiveDay cleared.
    EXPECT_FALSE(Common().IsLiveDay);
    EXPECT_EQ(Common().LiveDays, 1);
    EXPECT_EQ(Common().PlayDays, 1);
    EXPECT_FALSE(env.IsFirstDay);
    RunSeconds(180);
    EXPECT_EQ(crossDays.size(), 1u);

    // The new day is counted at the next start.
    env.Release();
    EnvDataMgr next;
    next.Init();
    next.InitCrossDay();
    next.CheckLiveDay();
    EXPECT_EQ(Common().LiveDays, 2);
}

// A player whose device clock is set back before the install (a date fixed by hand, a replaced battery):
// the day count stays at 0 and the save written then loads at the next start.
TEST_F(EnvDataMgrTest, AClockSetBackBeforeTheInstallCountsNoNegativeDays) {
    EnvDataMgr first;
    first.Init();
    first.InitCrossDay();
    first.Release();
    // This is 103 days before the install on 14 March 2026, so a plain difference would be -103.
    // PlayDays is held at 0, while LastDayTime does follow the clock back.
    clock.Set(engine::DateTime::FromParts(2025, 12, 1, 10, 0, 0));
    EnvDataMgr next;
    next.Init();
    next.InitCrossDay();
    EXPECT_EQ(Common().PlayDays, 0);
    EXPECT_EQ(Common().LastDayTime, DateTimeExtension::TotalOfDays(clock.Now()));
    next.Release();
}

TEST_F(EnvDataMgrTest, DayChecksReportTheDaysPassed) {
    struct Case {
        const char* name;
        double hoursLater;
        int days;
    };
    // From 06:00 on the 14th, 72 hours reach the 17th and give 3. Another 18 hours reach midnight
    // exactly, which already belongs to the 15th and gives 1. A day back gives -1, and 5 hours
    // stay on the 14th.
    const Case cases[] = {
        {"three days in the background", 3 * 24, 3},
        {"next morning", 18, 1},
        {"clock set back a day", -24, -1},
        {"same evening", 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(engine::DateTime::FromParts(2026, 3, 14, 6, 0, 0));
        EnvDataMgr env;
        env.Init();
        // The case before may have left another day in the save. InitCrossDay brings it back to
        // the 14th, and clearing the list drops what that sent.
        env.InitCrossDay();
        crossDays.clear();
        clock.Advance(c.hoursLater * 3600);
        env.CheckCrossDay();  // as on resume
        // No day passed means no message at all, not a message with 0.
        if (c.days == 0) {
            EXPECT_TRUE(crossDays.empty());
        } else {
            EXPECT_EQ(crossDays, std::vector<int>{c.days});
            EXPECT_EQ(Common().LastDayTime, DateTimeExtension::TotalOfDays(clock.Now()));
        }
        env.Release();
    }
}

TEST_F(EnvDataMgrTest, UnreadableInstallVersionFallsBackToTheAppVersion) {
    const std::optional<std::string> versions[] = {std::nullopt, std::string(""), std::string("one.two"),
                                                   std::string("1"), std::string("1.2.3.4.5")};
    for (const auto& version : versions) {
        SCOPED_TRACE(version.value_or("(absent)"));
        Common().InstallVersion = version;
        logs.Clear();
        EnvDataMgr env;
        env.Init();
        EXPECT_EQ(env.InstallVersion, env.CurVersion);
        EXPECT_TRUE(logs.Contains("[EnvDataMgr] InstallVersion"));
    }
    // A readable version is kept although it is older than the app, so the fallback is for
    // unreadable text only.
    Common().InstallVersion = "0.9.12";
    EnvDataMgr env;
    env.Init();
    EXPECT_EQ(env.InstallVersion.ToString(), "0.9.12");
    EXPECT_LT(env.InstallVersion, env.CurVersion);
}

TEST(AppVersionTest, ParsesTwoToFourNumbers) {
    EXPECT_EQ(AppVersion::Parse("1.2")->ToString(), "1.2");
    EXPECT_EQ(AppVersion::Parse("1.2.3")->ToString(), "1.2.3");
    EXPECT_EQ(AppVersion::Parse("10.0.0.7")->ToString(), "10.0.0.7");
    // One part, five parts, an empty part, a sign or a trailing letter makes the whole text
    // unreadable, and so does 99999999999, which is too large for a 32-bit number.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.-2", "1.2a", "1.2.3.4.5", "99999999999.1"})
        EXPECT_FALSE(AppVersion::Parse(bad).has_value()) << bad;
    // Parts compare as numbers, so 10 is above 9; comparing them as text would put 1.10.0 first.
    EXPECT_LT(*AppVersion::Parse("1.9.9"), *AppVersion::Parse("1.10.0"));
}

}  // namespace
}  // namespace game
