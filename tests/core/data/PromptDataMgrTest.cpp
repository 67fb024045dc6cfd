// The rate-us and survey sections of the save as their data managers keep them.
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "core/data/DataMgr.h"

namespace game {
namespace {

class PromptDataMgrTest : public testing::DataTestEnv {
protected:
    DataMgr data;
};

// Two showings recorded as 8 and then 28 are stored as {8, 28}, and recording them leaves
// RefuseRate false.
TEST_F(PromptDataMgrTest, TheRateHistoryAppendsEveryShowingInOrder) {
    data.PreInit();
    data.Init();
    EXPECT_TRUE(data.RateDataMgr->ShowedLevel().empty());
    data.RateDataMgr->SetShowRate(8);
    data.RateDataMgr->SetShowRate(28);
    EXPECT_EQ(StoreRoot::Inst->Rate->ShowedLevel, (std::vector<int>{8, 28}));
    EXPECT_FALSE(StoreRoot::Inst->Rate->RefuseRate);
}

TEST_F(PromptDataMgrTest, AnOlderSurveyVersionIsBroughtUpAtStartAndTheShownListStays) {
    struct Case {
        int stored;
        int after;
    };
    // A stored version of 0 is raised to 1, while 1 and 3 stay as they are, so starting up does
    // not lower a newer version.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.stored);
        // The section is filled before the manager starts, because the version is brought up
        // during start-up.
        StoreRoot::Inst->UserSurvey->SurveyVersion = c.stored;
        StoreRoot::Inst->UserSurvey->ShowedLevel = {40};
        // Each case gets its own DataMgr, so the in-session flag checked below cannot carry over
        // from the case before.
        DataMgr fresh;
        fresh.PreInit();
        fresh.Init();
        EXPECT_EQ(fresh.UserSurveyDataMgr->SurveyVersion(), c.after);
        EXPECT_FALSE(fresh.UserSurveyDataMgr->IsNewSurvey());
        EXPECT_EQ(fresh.UserSurveyDataMgr->ShowedLevel(), (std::vector<int>{40}));
        // A run starts with no survey shown in it.
        EXPECT_FALSE(fresh.UserSurveyDataMgr->IsSurveyShowedInCurSession);
        fresh.Release();
    }
}

}  // namespace
}  // namespace game
