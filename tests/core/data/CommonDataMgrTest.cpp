/*
 * Tests the shared player state: the count of extra words with its red dot, two ways of noticing a
 * stuck player, and a few flags and counters. The manager works on the Common section of the
 * loaded save and keeps some values only in memory. A stuck player is announced on the message
 * bus, where the fixture's listener counts the signals in stuck.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "core/data/CommonDataMgr.h"
#include "play/main/SelectBoxResultType.h"

namespace game {
namespace {

class CommonDataMgrTest : public testing::DataTestEnv {
protected:
    CommonDataMgr common;
};

TEST_F(CommonDataMgrTest, TenExtraWordsSwitchTheRedDotOnUntilItIsSwitchedOff) {
    // 9 is one short of the limit, and the step to 10 lights the dot. It then latches: a count of
    // 0 leaves it on until UpdateExtraRed(false). A negative count is stored as 0.
    common.SetExtraCollectCount(9);
    EXPECT_FALSE(common.ShowExtraRed());
    common.UpdateExtraCollectCount();
    EXPECT_EQ(common.ExtraCollectCount(), 10);
    EXPECT_TRUE(common.ShowExtraRed());
    common.SetExtraCollectCount(0);
    EXPECT_TRUE(common.ShowExtraRed());
    common.UpdateExtraRed(false);
    EXPECT_FALSE(common.ShowExtraRed());
    common.SetExtraCollectCount(-5);
    EXPECT_EQ(common.ExtraCollectCount(), 0);
}

TEST_F(CommonDataMgrTest, StartUpSetsTheRedDotFromTheSavedCount) {
    StoreRoot::Inst->Common->ExtraCollectCount = 12;
    common.Init();
    EXPECT_TRUE(common.ShowExtraRed());
    // Unlike a changed count, Init works the dot out afresh, so -3 turns off the dot that 12 had
    // lit.
    StoreRoot::Inst->Common->ExtraCollectCount = -3;
    common.Init();
    EXPECT_FALSE(common.ShowExtraRed());
    EXPECT_EQ(common.ExtraCollectCount(), 0);
}

TEST_F(CommonDataMgrTest, TheFifthWrongSelectionInARowMeansStuck) {
    for (int i = 0; i < 4; ++i) common.OnSelectFinish(SelectBoxResultType::Error);
    EXPECT_EQ(stuck, 0);
    common.OnSelectFinish(SelectBoxResultType::None);
    EXPECT_EQ(stuck, 1);
    EXPECT_EQ(common.ContinuousWrongCount, 5);

    // Repeats and finds are not wrong tries; a find starts the count again.
    common.OnSelectFinish(SelectBoxResultType::RepeatAnswer);
    common.OnSelectFinish(SelectBoxResultType::RepeatExtra);
    common.OnSelectFinish(SelectBoxResultType::Answer);
    common.OnSelectFinish(SelectBoxResultType::Extra);
    EXPECT_EQ(common.ContinuousWrongCount, 5);
    // These further wrong tries raise nothing, as stuck is still 1 below. The count restarts
    // through OnFindNewWord and not through the Answer and Extra results above, which left it at
    // 5.
    for (int i = 0; i < 4; ++i) common.OnSelectFinish(SelectBoxResultType::Error);
    common.OnFindNewWord();
    EXPECT_EQ(common.ContinuousWrongCount, 0);
    for (int i = 0; i < 4; ++i) common.OnSelectFinish(SelectBoxResultType::Error);
    EXPECT_EQ(stuck, 1);
    common.OnSelectFinish(SelectBoxResultType::Error);
    EXPECT_EQ(stuck, 2);
}

TEST_F(CommonDataMgrTest, ThirtySecondsWithoutAFindMeansStuck) {
    for (int i = 0; i < 29; ++i) common.UpdateTime(1.0f);
    EXPECT_EQ(stuck, 0);
    common.UpdateTime(1.0f);
    EXPECT_EQ(stuck, 1);
    EXPECT_FLOAT_EQ(common.TimeSinceLastFindWord, 30.0f);
    // Time runs on from 30 to 50 without a second signal. After the reset the next 20 seconds
    // start from 0, so the limit is not reached again.
    common.UpdateTime(20.0f);
    common.ResetStuckInfo();
    common.UpdateTime(20.0f);
    EXPECT_EQ(stuck, 1);
    EXPECT_FLOAT_EQ(common.TimeSinceLastFindWord, 20.0f);
}

TEST_F(CommonDataMgrTest, MemoryOnlyStateAndSavedCounters) {
    EXPECT_EQ(common.CurrentGameScr, GameScr::Home);
    EXPECT_FALSE(common.IsLoadingEnd());
    common.UpdateLoadingEnd(true);
    EXPECT_TRUE(common.IsLoadingEnd());
    common.SetLevelEndShowInterstitialTime(12.5f);
    common.ResetLevelEndShowInterstitialTime();
    EXPECT_EQ(common.LevelEndShowInterstitialTime, 0.0f);
    common.UpdateTotalAppStart();
    common.UpdateTotalAppStart();
    EXPECT_EQ(StoreRoot::Inst->Common->TotalAppStart, 2);
    common.UpdateHasShowExtraGuide(true);
    EXPECT_TRUE(StoreRoot::Inst->Common->HasShowExtraGuide);
}

}  // namespace
}  // namespace game
