/*
 * Tests how the data managers are created, connected and released as a group. PreInit needs a
 * loaded save and creates the managers that come first; Init creates the rest and needs PreInit to
 * have run. From then on they work together through the message bus and the save root, so the
 * tests send messages and read the effect in other managers or in the saved sections.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "core/data/DataMgr.h"

namespace game {
namespace {

class DataMgrTest : public testing::DataTestEnv {
protected:
    // Constructed with the fixture, before SetUp loads the save, so its constructor cannot count
    // on a loaded save.
    DataMgr data;
};

TEST_F(DataMgrTest, PreInitMakesTheFirstGroupAndInitTheRest) {
    data.PreInit();
    EXPECT_NE(data.EnvDataMgr, nullptr);
    EXPECT_NE(data.SettingsDataMgr, nullptr);
    EXPECT_NE(data.CommonDataMgr, nullptr);
    EXPECT_NE(data.PropsDataMgr, nullptr);
    EXPECT_NE(data.GuideDataMgr, nullptr);
    EXPECT_NE(data.PuppyDataMgr, nullptr);
    EXPECT_NE(data.HomeViewMgr, nullptr);
    EXPECT_EQ(data.MainPlayDataMgr, nullptr);
    EXPECT_TRUE(data.EnvDataMgr->IsFirstSession);

    // Set before Init, because the butterfly manager takes its starting level from the save at
    // that point.
    StoreRoot::Inst->Play->LevelIndex = 33;
    data.Init();
    EXPECT_NE(data.MainPlayDataMgr, nullptr);
    EXPECT_NE(data.JourneyDataMgr, nullptr);
    EXPECT_NE(data.GameDictionaryDataMgr, nullptr);
    EXPECT_NE(data.AnalyzeDataMgr, nullptr);
    EXPECT_NE(data.UserSurveyDataMgr, nullptr);
    EXPECT_NE(data.RateDataMgr, nullptr);
    EXPECT_NE(data.ButterflyDataMgr, nullptr);
    EXPECT_EQ(data.ButterflyDataMgr->Level(), 33);
    EXPECT_TRUE(data.MainPlayDataMgr->IsGameEnd);
    EXPECT_TRUE(data.JourneyDataMgr->IsGameEnd);
    EXPECT_FALSE(data.JourneyDataMgr->IsOpen);
    EXPECT_EQ(data.PropsDataMgr->CoinNum(), 200);
    EXPECT_EQ(StoreRoot::Inst->Play->Version, 1);
}

TEST_F(DataMgrTest, ManagersReachTheSaveAndEachOther) {
    data.PreInit();
    data.Init();
    data.EnvDataMgr->InitCrossDay();
    data.EnvDataMgr->CheckLiveDay();

    // One main level and one journey level both count for the puppy. The payloads 2 and 5 are not
    // added up: the total is two levels.
    Messager::Dispatch<int>(MessageCmd::MoveNextLevel, 2);
    Messager::Dispatch<int>(MessageCmd::JourneyMoveNextLevel, 5);
    EXPECT_EQ(data.PuppyDataMgr->TodayLevelCount(), 2);
    data.AnalyzeDataMgr->UpdateTotalLevelFinished();
    EXPECT_EQ(StoreRoot::Inst->Analyze->TotalLevelFinished, 1);

    StoreRoot::Inst->UserSurvey->PlayerEnterMainGameCount = 4;
    // A full day later CheckCrossDay finds a new date, and the survey count falls from 4 to 0. Its
    // day message joins the one from InitCrossDay, which makes {1, 1}.
    clock.Advance(24 * 3600);
    data.EnvDataMgr->CheckCrossDay();
    EXPECT_EQ(StoreRoot::Inst->UserSurvey->PlayerEnterMainGameCount, 0);
    EXPECT_EQ(crossDays, (std::vector<int>{1, 1}));
}

TEST_F(DataMgrTest, PuppyCountersResetOnANewDayAtStart) {
    StoreRoot::Inst->Play->TodayLevelCount = 7;
    StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount = 5;
    // Only 20 hours back, but on the previous date: the reset goes by calendar day and not by 24
    // hours passed.
    StoreRoot::Inst->Play->TimeOfLastSessionForPuppy = clock.Now().AddHours(-20);  // yesterday evening
    data.PreInit();
    data.Init();
    EXPECT_EQ(data.PuppyDataMgr->TodayLevelCount(), 0);
    EXPECT_EQ(data.PuppyDataMgr->TodayBarkedLevelCount(), 0);
    EXPECT_EQ(StoreRoot::Inst->Play->TimeOfLastSessionForPuppy, clock.Now());

    // The start above stored the current time, so another check on the same date keeps the 3.
    StoreRoot::Inst->Play->TodayLevelCount = 3;
    data.PuppyDataMgr->CheckPuppyCrossDay();
    EXPECT_EQ(data.PuppyDataMgr->TodayLevelCount(), 3);
}

TEST_F(DataMgrTest, ReleaseEndsCombosAndEverySubscription) {
    data.PreInit();
    data.Init();
    data.EnvDataMgr->InitCrossDay();
    data.MainPlayDataMgr->SetComboIndex(4);
    // The counters start at values other than 3, so the 3 read after Release shows that Release
    // set it.
    data.MainPlayDataMgr->ComboCountSinceLastPuppyFeedback = 0;
    data.JourneyDataMgr->SetComboIndex(2);
    data.JourneyDataMgr->ComboCountSinceLastPuppyFeedback = 1;

    data.Release();
    EXPECT_EQ(StoreRoot::Inst->Play->ComboIndex, -1);
    EXPECT_EQ(StoreRoot::Inst->Journey->ComboIndex, -1);
    EXPECT_EQ(data.MainPlayDataMgr->ComboCountSinceLastPuppyFeedback, 3);
    EXPECT_EQ(data.JourneyDataMgr->ComboCountSinceLastPuppyFeedback, 3);
    EXPECT_EQ(Messager::Count(MessageCmd::OnUpdate), 0u);
    EXPECT_EQ(Messager::Count(MessageCmd::MoveNextLevel), 0u);
    EXPECT_EQ(Messager::Count(MessageCmd::JourneyMoveNextLevel), 0u);
    EXPECT_EQ(Messager::Count(MessageCmd::OnCrossDay), 1u);  // only the test's own listener
}

TEST_F(DataMgrTest, OutOfOrderCallsAreRefusedNotFatal) {
    // A refused Init must leave the object in a state that Release still accepts.
    data.Init();
    EXPECT_TRUE(logs.Contains("[DataMgr] Init before PreInit"));
    data.Release();
    StoreRoot::SetInst(nullptr);
    // A fresh manager meets an empty save root: PreInit logs the problem and leaves EnvDataMgr
    // null instead of reading through the null root.
    DataMgr early;
    early.PreInit();
    EXPECT_TRUE(logs.Contains("[DataMgr] PreInit before the save is loaded"));
    EXPECT_EQ(early.EnvDataMgr, nullptr);
}

}  // namespace
}  // namespace game
