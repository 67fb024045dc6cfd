/*
 * Tests the opening rules of weekly activities, first on a small recording subclass and then on
 * the butterfly activity. Each test sets the fake clock, calls Init with a level and then
 * CheckIsOpen, because Init and a level message store values without evaluating them, and IsOpen
 * reports the last evaluation. A day change on the message bus evaluates again by itself. The
 * butterfly tests also need the group switch and a settings row, both in place before the manager
 * is initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButterflyTestConfig.h"
#include "DataTestEnv.h"
#include "core/DateTimeUtils.h"
#include "core/data/ActivityDataBase.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/store/StoreRoot.h"
#include "platform/abtest/AbTestMgr.h"
#include "tests/support/StainRecordingPlatform.h"

namespace game {
namespace {

using engine::DateTime;

// 2026-03-13 is a Friday.
DateTime At(int day, int hour = 0, int minute = 0) {
    return DateTime::FromParts(2026, 3, day, hour, minute);
}

// A plain weekly activity that records the order its checks ran in.
class RecordingActivity final : public ActivityDataBase {
public:
    // Days count from Sunday as 0, so this is Friday, Saturday and Sunday: one unbroken run,
    // although the numbers wrap.
    std::vector<int> days{5, 6, 0};
    std::string calls;
    // The answer CheckCustom hands back; a test sets it to false to close an otherwise open
    // activity.
    bool custom = true;

    void InitActivityData() override {
        auto week = std::make_unique<WeekActivityData>();
        week->DayOfWeeks = days;
        // Level 31 is the first that may open, so the tests use 30 for just below and 31 for the
        // boundary.
        week->UnlockLevel = 31;
        _activityData = std::move(week);
    }
    bool CheckCustom() override {
        calls += "c";
        return custom;
    }
    // Records the result so far, F for open and f for closed. It returns true in both cases, so a
    // closed result that stays closed shows that this answer cannot open the activity.
    bool FinalCheck(bool isOpen) override {
        calls += isOpen ? "F" : "f";
        return true;
    }
    void OnCheckFinish() override { calls += "e"; }
};

class ActivityWindowTest : public testing::DataTestEnv {};

TEST_F(ActivityWindowTest, FridayToSundayWindowOpensAndClosesAtMidnights) {
    struct Case {
        const char* name;
        DateTime now;
        bool inTime;
        DateTime open;
        DateTime close;
    };
    // From Friday the 13th the three open days run to the midnight that starts Monday the 16th.
    // The open bound is inclusive and the close bound exclusive: the 13th at 00:00 is in time, the
    // 16th at 00:00 is not, and the next opening is then Friday the 20th.
    const Case cases[] = {
        {"Saturday afternoon", At(14, 15), true, At(13), At(16)},
        {"Friday at midnight exactly", At(13), true, At(13), At(16)},
        {"Sunday before midnight", At(15, 23, 59), true, At(13), At(16)},
        // Closed days: the coming Friday, and a close time already past (today's midnight).
        {"Wednesday", At(11, 10), false, At(13), At(11)},
        {"Monday at midnight", At(16), false, At(20), At(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(c.now);
        RecordingActivity activity;
        // At the unlock level and with custom left true, the window alone decides the result. The
        // time questions need only Init, while IsOpen needs CheckIsOpen first.
        activity.Init(31);
        EXPECT_EQ(activity.CheckIsInTime(), c.inTime);
        EXPECT_EQ(activity.GetActivityOpenTime(), c.open);
        EXPECT_EQ(activity.GetActivityCloseTime(), c.close);
        activity.CheckIsOpen();
        EXPECT_EQ(activity.IsOpen(), c.inTime);
    }
}

TEST_F(ActivityWindowTest, EveryCheckRunsInOrderAndTheFinalCheckSeesAClosedResultToo) {
    clock.Set(At(14, 15));
    RecordingActivity activity;
    activity.Init(30);
    EXPECT_FALSE(activity.IsOpen()) << "Init does not evaluate";
    activity.CheckIsOpen();
    EXPECT_FALSE(activity.IsOpen());
    // Level 30 already rules the activity out, yet the custom check still runs, then the final
    // check with the closed result, then the finish callback. No early return skips one of them.
    EXPECT_EQ(activity.calls, "cfe");

    // The next level is stored, not evaluated: the activity opens at the next check.
    Messager::Dispatch<int>(MessageCmd::MoveNextLevel, 31);
    EXPECT_EQ(activity.Level(), 31);
    EXPECT_FALSE(activity.IsOpen());
    activity.CheckIsOpen();
    EXPECT_TRUE(activity.IsOpen());

    // Level and window both allow opening now, so only the custom check can close it.
    activity.custom = false;
    activity.calls.clear();
    activity.CheckIsOpen();
    EXPECT_FALSE(activity.IsOpen());
    EXPECT_EQ(activity.calls, "cfe");
}

TEST_F(ActivityWindowTest, ANewDayEvaluatesAgainAndAReleasedActivityHearsNothing) {
    clock.Set(At(15, 23, 59));
    RecordingActivity activity;
    activity.Init(40);
    activity.CheckIsOpen();
    ASSERT_TRUE(activity.IsOpen());
    // Two minutes later it is Monday, outside the window. No CheckIsOpen call follows, so the
    // closing has to come from the day message alone.
    clock.Set(At(16, 0, 1));
    Messager::Dispatch<int>(MessageCmd::OnCrossDay, 1);
    EXPECT_FALSE(activity.IsOpen());

    // After Release neither message reaches the object: no check is recorded, and the level stays
    // 40 instead of becoming 41.
    activity.Release();
    activity.calls.clear();
    Messager::Dispatch<int>(MessageCmd::OnCrossDay, 1);
    Messager::Dispatch<int>(MessageCmd::MoveNextLevel, 41);
    EXPECT_EQ(activity.calls, "");
    EXPECT_EQ(activity.Level(), 40);
}

TEST_F(ActivityWindowTest, DaysOutsideTheWeekOrNoneAreLoggedAndNeverHang) {
    struct Case {
        const char* name;
        std::vector<int> days;
    };
    // The last list holds a usable Friday, but one value outside 0 to 6 spoils the whole list.
    // Each case falls back to midnight of the given day, the 11th.
    const Case cases[] = {{"no day", {}}, {"day 7", {7}}, {"negative day", {-1, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        EXPECT_EQ(DateTimeUtils::GetWeekBeginTime(c.days, At(11, 10)), At(11));
        EXPECT_TRUE(logs.Contains("[DateTimeUtils] GetWeekBeginTime weeks error"));
    }
}

TEST_F(ActivityWindowTest, WithoutAWindowEachAnswerIsLoggedAndClosed) {
    class NoWindow final : public ActivityDataBase {
        void InitActivityData() override {}
    } activity;
    clock.Set(At(14, 15));
    activity.Init(50);
    activity.CheckIsOpen();
    EXPECT_FALSE(activity.IsOpen());
    // With no window the open time is the current clock time and the close time is the maximum.
    // These two values alone must not be read as an open activity, since IsOpen stays false.
    EXPECT_EQ(activity.GetActivityOpenTime(), At(14, 15));
    EXPECT_EQ(activity.GetActivityCloseTime(), DateTime::MaxValue());
    EXPECT_TRUE(logs.Contains("[ActivityDataBase] _activityData is null "));
}

class ButterflyActivityTest : public testing::DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        // The global points at this fixture's own member, so TearDown has to clear it before the
        // member is destroyed.
        AbTestMgr::Inst = &ab;
        ab.IsButterfly = true;
    }
    void TearDown() override {
        AbTestMgr::Inst = nullptr;
        DataTestEnv::TearDown();
    }
    AbTestMgr ab;
};

TEST_F(ButterflyActivityTest, OpensFromLevel31OnOpenDaysWithItsGroup) {
    ConfButterflyWhole row = testing::ButterflyTestRow();
    testing::ButterflyConfigScope config(&row);
    clock.Set(At(14, 15));
    ButterflyDataMgr butterfly;
    butterfly.Init(30);
    butterfly.CheckIsOpen();
    EXPECT_FALSE(butterfly.IsOpen());
    butterfly.UpdateForLevel(31);
    butterfly.CheckIsOpen();
    EXPECT_TRUE(butterfly.IsOpen());

    // Level and day still allow opening, so only the group flag changes the answer. It is read at
    // the check and not kept from Init.
    ab.IsButterfly = false;
    butterfly.CheckIsOpen();
    EXPECT_FALSE(butterfly.IsOpen()) << "outside the group";

    ab.IsButterfly = true;
    clock.Set(At(11, 10));
    butterfly.CheckIsOpen();
    EXPECT_FALSE(butterfly.IsOpen()) << "a Wednesday";
}

// The scene re-checks the window every second: the player is marked as exposed once a level, not each time.
TEST_F(ButterflyActivityTest, AnOpenCheckMarksThePlayerOncePerLevel) {
    std::vector<std::string> stained;
    // The platform is given the address of the local vector, so ResetForTests has to run before
    // that vector goes out of scope. The checks below use EXPECT, which carries on after a failure
    // and still reaches the reset; a failed ASSERT would return early.
    ABTestManager::Instance().SetPlatformForTests(std::make_unique<test::StainRecordingPlatform>(&stained));
    ConfButterflyWhole row = testing::ButterflyTestRow();
    testing::ButterflyConfigScope config(&row);
    clock.Set(At(14, 15));
    ButterflyDataMgr butterfly;
    butterfly.Init(31);
    for (int i = 0; i < 5; ++i) butterfly.CheckIsOpen();
    EXPECT_TRUE(butterfly.IsOpen());
    EXPECT_EQ(stained, (std::vector<std::string>{"event_butterfly"}));

    butterfly.UpdateForLevel(32);
    butterfly.CheckIsOpen();
    butterfly.CheckIsOpen();
    EXPECT_EQ(stained.size(), 2u) << "a new level marks again";

    clock.Set(At(11, 10));  // closed: the final check marks nothing
    butterfly.UpdateForLevel(33);
    butterfly.CheckIsOpen();
    EXPECT_EQ(stained.size(), 2u);
    ABTestManager::ResetForTests();
}

TEST_F(ButterflyActivityTest, UnusableSettingsAreLoggedAndKeepTheActivityClosed) {
    struct Case {
        const char* name;
        bool hasRow;
        std::vector<int> days;
        const char* logged;
    };
    // The first case installs an empty table, so its days are not used. In the last one day 5 is
    // valid, but the 9 beside it makes the whole setting unusable.
    const Case cases[] = {
        {"no row 0", false, {5, 6, 0}, "butterflywhole has no row 0"},
        {"no open day", true, {}, "no open day"},
        {"day 9", true, {5, 9}, "an open day outside 0..6"},
    };
    clock.Set(At(14, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfButterflyWhole row = testing::ButterflyTestRow();
        row.OpenTime = c.days;
        testing::ButterflyConfigScope config(c.hasRow ? &row : nullptr);
        logs.Clear();
        ButterflyDataMgr butterfly;
        butterfly.Init(40);
        butterfly.CheckIsOpen();
        EXPECT_FALSE(butterfly.IsOpen());
        EXPECT_TRUE(logs.Contains(c.logged)) << ::testing::PrintToString(logs.Errors());
    }
}

}  // namespace
}  // namespace game
