/*
 * Checks the puppy's reward, which falls due once in each half of the local day, together with the
 * daily level counts, the registry of puppies and the weighted draw. The fixture makes its own
 * DataMgr the global instance and moves the reward table aside, then puts both back, so the
 * handler's static calls work on test data. Tests that depend on the time set the clock by hand. A
 * check makes a due reward pending and stores the time of the visit, and later checks compare
 * against that time.
 */
#include <gtest/gtest.h>

#include <map>

#include "../../core/data/DataTestEnv.h"
#include "core/config/ConfPuppyDailyReward.h"
#include "core/data/DataMgr.h"
#include "engine/loop/Random.h"
#include "meta/puppy/PuppyHandler.h"

namespace game::testing {
namespace {

using engine::DateTime;

class PuppyHandlerTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        data.PreInit();
        data.Init();
        previous = DataMgr::Inst;
        DataMgr::Inst = &data;
        // Moving the table out leaves none behind, so a test that draws rewards has to fill in its
        // own first.
        savedTable = std::move(ConfPuppyDailyReward::Data);
    }
    void TearDown() override {
        ConfPuppyDailyReward::Data = std::move(savedTable);
        // The global pointer is restored before data is released, so it never points at a released
        // manager.
        DataMgr::Inst = previous;
        data.Release();
        DataTestEnv::TearDown();
    }
    PuppyDataMgr& Puppy() { return *data.PuppyDataMgr; }
    void Table(std::initializer_list<ConfPuppyDailyReward> rows) {
        // Replaces the whole table, so no rows from an earlier call remain.
        ConfPuppyDailyReward::Data = std::make_unique<ConfigTable<ConfPuppyDailyReward>>();
        for (const auto& r : rows) ConfPuppyDailyReward::Data->Add(r);
    }
    static ConfPuppyDailyReward Row(int id, int coin, int hint, int ratio) {
        ConfPuppyDailyReward r;
        r.ID = id;
        r.Coin = coin;
        r.Hint = hint;
        r.Ratio = ratio;
        return r;
    }

    DataMgr data;
    DataMgr* previous = nullptr;
    std::unique_ptr<ConfigTable<ConfPuppyDailyReward>> savedTable;
};

TEST_F(PuppyHandlerTest, ARewardFallsDueOnceInEachLocalHalfDay) {
    struct Case {
        const char* what;
        DateTime last, now;
        bool due;
    };
    const DateTime day = DateTime::FromParts(2026, 5, 3);
    // A reward is due when the current half-day began after the last visit. At 11:59 that start is
    // 00:00, before the 00:05 visit, so nothing is due; at 12:00 it is 12:00, and one is. A visit
    // exactly at the start uses the half-day up. With the clock put back to 12:30, the start at
    // 12:00 lies before the 13:00 visit.
    const Case cases[] = {
        {"11:59 after a 00:05 visit", day.AddMinutes(5), day.AddHours(11).AddMinutes(59), false},
        {"12:00 after a 00:05 visit", day.AddMinutes(5), day.AddHours(12), true},
        {"a visit at 12:00 itself spends that half-day", day.AddHours(12), day.AddHours(23).AddMinutes(59), false},
        {"00:00 after a visit late the evening before", day.AddHours(-1), day, true},
        {"a fresh save", DateTime::MinValue(), day.AddHours(7), true},
        {"a clock put back before the last visit", day.AddHours(13), day.AddHours(12).AddMinutes(30), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PuppyHandler::IsRewardDue(c.last, c.now), c.due) << c.what;

    EXPECT_EQ(PuppyHandler::NextHalfDayStart(day.AddHours(11).AddMinutes(59)), day.AddHours(12));
    // The next start is strictly later, so noon itself leads to midnight.
    EXPECT_EQ(PuppyHandler::NextHalfDayStart(day.AddHours(12)), day.AddDays(1));
    EXPECT_EQ(PuppyHandler::NextHalfDayStart(day), day.AddHours(12));
}

TEST_F(PuppyHandlerTest, TheFirstCheckOfAHalfDayMakesTheRewardPendingAndTheNextFindsNothing) {
    clock.Set(DateTime::FromParts(2026, 5, 3, 9, 30));
    // Asking does not use the reward up: the check on the next line still finds it.
    EXPECT_TRUE(PuppyHandler::HasPuppyDailyReward()) << "a fresh save has a reward due at once";
    EXPECT_TRUE(PuppyHandler::CheckDailyReward());
    EXPECT_TRUE(Puppy().HasPuppyDailyReward());
    EXPECT_EQ(StoreRoot::Inst->PuppyReward->TimeOfLastEnterHomePage, DateTime::FromParts(2026, 5, 3, 9, 30));

    clock.Advance(3600);
    EXPECT_FALSE(PuppyHandler::CheckDailyReward());
    // A check that finds nothing leaves the stored time at 9:30 and does not move it to 10:30.
    EXPECT_EQ(StoreRoot::Inst->PuppyReward->TimeOfLastEnterHomePage, DateTime::FromParts(2026, 5, 3, 9, 30));

    // Dropped unclaimed (the puppy hidden): lost until the next half-day.
    EXPECT_TRUE(PuppyHandler::TryClearPuppyDailyReward());
    EXPECT_FALSE(PuppyHandler::TryClearPuppyDailyReward());
    EXPECT_FALSE(PuppyHandler::CheckDailyReward());
    clock.Set(DateTime::FromParts(2026, 5, 3, 12, 0));
    EXPECT_TRUE(PuppyHandler::CheckDailyReward());
    EXPECT_EQ(PuppyHandler::GetNextRewardDate(), DateTime::FromParts(2026, 5, 4));
    PuppyRewardSchedule schedule;
    EXPECT_EQ(schedule.NextRewardDate(), DateTime::FromParts(2026, 5, 4));
}

TEST_F(PuppyHandlerTest, MidnightDuringARunResetsNothingAndTheNextStartDoes) {
    clock.Set(DateTime::FromParts(2026, 5, 3, 23, 50));
    // Settles the counts on 3 May first, so the next check has a day to compare with.
    Puppy().CheckPuppyCrossDay();
    Messager::Dispatch<int>(MessageCmd::MoveNextLevel, 4);
    Messager::Dispatch<int>(MessageCmd::JourneyMoveNextLevel, 2);
    Puppy().SetTodayBarkedLevelCount(2);
    clock.Set(DateTime::FromParts(2026, 5, 4, 0, 20));
    Messager::Dispatch<int>(MessageCmd::MoveNextLevel, 5);
    // Each message counts as one level whatever number it carries, and main and journey levels
    // share the count: two before midnight and one after make 3.
    EXPECT_EQ(Puppy().TodayLevelCount(), 3);
    EXPECT_EQ(Puppy().TodayBarkedLevelCount(), 2);

    Puppy().CheckPuppyCrossDay();  // the next start
    EXPECT_EQ(Puppy().TodayLevelCount(), 0);
    EXPECT_EQ(Puppy().TodayBarkedLevelCount(), 0);
}

TEST_F(PuppyHandlerTest, TheRegistryKeepsTheFirstPuppyAndLogsMisuse) {
    // Made-up addresses that are only compared, never followed, so the registry must do no more
    // than store them.
    auto* first = reinterpret_cast<PuppyController*>(0x10);
    auto* second = reinterpret_cast<PuppyController*>(0x20);
    PuppyController* found = nullptr;
    EXPECT_FALSE(Puppy().TryGetPuppy(1, found));
    Puppy().AddPuppy(1, first);
    Puppy().AddPuppy(1, second);
    EXPECT_TRUE(logs.Contains("[PuppyDataMgr] puppy 1 already exist."));
    ASSERT_TRUE(Puppy().TryGetPuppy(1, found));
    EXPECT_EQ(found, first);
    Puppy().RemovePuppy(1);
    EXPECT_FALSE(Puppy().TryGetPuppy(1, found));
    Puppy().RemovePuppy(1);
    EXPECT_TRUE(logs.Contains("[PuppyDataMgr] puppy 1 not exist."));
}

TEST_F(PuppyHandlerTest, TheDrawFollowsTheRatiosAndRefusesABrokenTable) {
    // A fixed seed makes the draws the same on each run.
    engine::Random::Shared().Seed(7);
    struct Case {
        std::initializer_list<int> ratios;
        int id;
    };
    // A row with ratio 0 is not drawn while another has a share. When all are 0 the last row, id
    // 2, is the result.
    for (const Case& c : {Case{{0, 0, 5}, 2}, Case{{0, 0, 0}, 2}, Case{{0, 9, 0}, 1}}) {
        std::vector<ConfPuppyDailyReward> rows;
        int id = 0;
        for (int ratio : c.ratios) rows.push_back(Row(id++, 10, 0, ratio));
        ConfPuppyDailyReward::Data = std::make_unique<ConfigTable<ConfPuppyDailyReward>>();
        for (auto& r : rows) ConfPuppyDailyReward::Data->Add(r);
        // Repeated, as a single draw could miss a wrong row by luck.
        for (int i = 0; i < 50; ++i) {
            const ConfPuppyDailyReward* row = PuppyHandler::GetRandomReward();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->ID, c.id);
        }
    }

    Table({Row(0, 10, 0, 1), Row(1, 0, 1, 3)});
    std::map<int, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[PuppyHandler::GetRandomReward()->ID];
    // Ratios 1 and 3 give id 1 a share of 3 / 4 = 0.75. Over 4000 draws the usual spread is about
    // 0.007, so 0.03 leaves ample room.
    EXPECT_NEAR(drawn[1] / 4000.0, 0.75, 0.03);

    Table({});
    EXPECT_EQ(PuppyHandler::GetRandomReward(), nullptr);
    EXPECT_TRUE(logs.Contains("[PuppyRewardHandler] can't get random reward, randomReward:-1"));
    logs.Clear();
    // Two rows need the ids 0 and 1. With 0 and 2 no reward comes out, and the log names the id
    // that has no row.
    Table({Row(0, 10, 0, 1), Row(2, 10, 0, 1)});  // id 1 is missing
    EXPECT_EQ(PuppyHandler::GetRandomReward(), nullptr);
    EXPECT_TRUE(logs.Contains("[PuppyRewardHandler] can't get random reward, randomReward:1"));
    // Having no table at all also gives null, so callers must check the result before using it.
    ConfPuppyDailyReward::Data.reset();
    EXPECT_EQ(PuppyHandler::GetRandomReward(), nullptr);
}

}  // namespace
}  // namespace game::testing
