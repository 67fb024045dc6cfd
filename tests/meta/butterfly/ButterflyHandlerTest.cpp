/*
 * Checks the butterfly rules, from the entrance gates through hatching and paying to the display
 * slots, by calling static handler functions and then reading the stored data, the log and the
 * messages they leave behind. The handler works on state outside the fixture (a random source, the
 * settings scope, the clock), so set-up installs these and tear-down withdraws the random source
 * and the settings. A test that changes the settings row rebuilds the run before it calls the
 * handler. Drawing and hatching are separate steps: a draw pays and names a butterfly, and the
 * test then hatches it to make it owned.
 */
#include <gtest/gtest.h>

#include "core/data/ButterflyDataMgr.h"
#include "core/data/DataMgr.h"
#include "engine/loop/Random.h"
#include "meta/CommonHandler.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "play/main/MainPlayTestEnv.h"
#include "tests/core/data/ButterflyTestConfig.h"

namespace game::testing {
namespace {

// 2026-03-14 is a Saturday, 2026-03-11 a Wednesday.
const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15);
// The tests use the Saturday as an open day of the activity and the Wednesday as a closed one.
const engine::DateTime Wednesday = engine::DateTime::FromParts(2026, 3, 11, 10);

class ButterflyHandlerTest : public MainPlayTestEnv {
protected:
    // The row is filled before Level, because the settings scope takes its address and the run is
    // built on top of it. The clock is set first too, so the run starts on an open day.
    void SetUp() override {
        MainPlayTestEnv::SetUp();
        clock.Set(Saturday);
        row = ButterflyTestRow();  // four butterflies, three slots, need [2, 3] then 5
        Level(40);
        ab.IsButterfly = true;
        // A static pointer to a member of this fixture, so TearDown has to null it before the
        // generator goes away.
        ButterflyHandler::RandomSource = &draws;
        Messager::Add(MessageCmd::OnAddChrysalisProgress, Action<float>([this](float p) { progress.push_back(p); }));
        Messager::Add(MessageCmd::OnUpgradeButterFly, Action<int>([this](int id) { upgraded.push_back(id); }));
    }
    void TearDown() override {
        ButterflyHandler::RandomSource = nullptr;
        config.reset();
        MainPlayTestEnv::TearDown();
    }
    // The run at this main level, with the test's settings.
    void Level(int level) {
        // The old scope must end before the new one begins. Assigning alone would construct the
        // new scope first and destroy the old one after it, so the old clean-up would run over the
        // new settings.
        config.reset();
        config = std::make_unique<ButterflyConfigScope>(&row);
        MakeData(level);
    }
    // Looked up on each call, so it follows the data that Level rebuilds; a reference kept across
    // Level could point at the old run.
    ButterflyDataMgr& B() { return *data->ButterflyDataMgr; }
    // Hatches directly, without a draw and at no cost in tokens. A butterfly owned this way starts
    // at rating 1, which the upgrade and sorting tests count from.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) ButterflyHandler::HatchingButterFly(id);
    }

    // Declared before config, so it is destroyed after the scope that holds its address.
    ConfButterflyWhole row;
    std::unique_ptr<ButterflyConfigScope> config;
    // A fixed seed makes each run draw the same numbers.
    engine::Random draws{11};
    std::vector<float> progress;
    std::vector<int> upgraded;
};

TEST_F(ButterflyHandlerTest, EntranceGatesByLevelScreenAndGroup) {
    struct Case {
        int level;
        GameScr screen;
        bool home, finish;
    };
    // Level 31 opens the home entrance, and on the Journey screen the finish entrance as well,
    // while PlayFinish asks for one level more: 31 gives home only, 32 gives both.
    const Case cases[] = {
        {30, GameScr::Home, false, false},      {31, GameScr::Home, true, false},
        {31, GameScr::PlayFinish, true, false}, {32, GameScr::PlayFinish, true, true},
        {31, GameScr::Journey, true, true},     {30, GameScr::JourneyPlay, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " screen " << static_cast<int>(c.screen));
        Level(c.level);
        CommonHandler::DoSetCurrentScr(c.screen);
        EXPECT_EQ(ButterflyHandler::HomeIsShowActivity(), c.home);
        EXPECT_EQ(ButterflyHandler::FinishIsShowActivity(), c.finish);
        EXPECT_EQ(ButterflyHandler::IsUnlockFromFinish(), c.finish && c.level >= 31);
    }
    ab.IsButterfly = false;
    EXPECT_FALSE(ButterflyHandler::HomeIsShowActivity());
    // A closed day still shows the home entrance (with its lock), never the finish one.
    ab.IsButterfly = true;
    clock.Set(Wednesday);
    Level(40);
    EXPECT_TRUE(ButterflyHandler::HomeIsShowActivity());
    EXPECT_FALSE(ButterflyHandler::IsUnlockFromFinish());
}

TEST_F(ButterflyHandlerTest, SettlingReadsTheLastEvaluation) {
    // More than a precondition: this call evaluates the activity on the open Saturday, and that
    // remembered answer is what the next settling uses after the clock has moved on.
    ASSERT_TRUE(ButterflyHandler::IsUnlock());
    clock.Set(Wednesday);
    ButterflyHandler::SettleChrysalis(2);  // the level began on an open day
    EXPECT_EQ(B().GetUnhatchedChrysalisCount(), 2);
    EXPECT_TRUE(ButterflyHandler::CanShowBoxChrysalis(1));
    EXPECT_FALSE(ButterflyHandler::CanShowBoxChrysalis(2));
    // Evaluating again on the Wednesday replaces the remembered answer, so the second settling of
    // 2 is dropped and the count stays at 2 instead of reaching 4.
    EXPECT_FALSE(ButterflyHandler::IsUnlock());
    ButterflyHandler::SettleChrysalis(2);
    EXPECT_EQ(B().GetUnhatchedChrysalisCount(), 2) << "dropped once the activity is seen closed";
    EXPECT_FALSE(ButterflyHandler::CanShowBoxChrysalis(0));
}

TEST_F(ButterflyHandlerTest, TheDrawIsNewFirstAfterThePityCountAndADuplicateOnceAllAreOwned) {
    // With a zero chance, a new butterfly can only come from the first-hatch rule or the pity
    // rule, so each can be checked apart from luck.
    row.HatchProbability = {0.0f};  // never new by chance
    Level(40);
    // Enough for all five draws below, which cost at most 5 each, so none of them fails for lack
    // of chrysalises.
    B().AddUnhatchedChrysalisCount(100);
    const int first = ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle::First);
    EXPECT_FALSE(ButterflyHandler::IsHatchedButterFly(first)) << "the first hatch of a scene is always new";
    // The first entry of the need table is 2, so 100 - 2 = 98. The draw has paid, yet the
    // butterfly is not owned until Own hatches it.
    EXPECT_EQ(B().GetUnhatchedChrysalisCount(), 98);
    Own({first});

    // Two duplicates (the pity count of the settings), then a new one whatever the random number.
    for (int i = 0; i < 2; ++i) {
        // Only one butterfly is owned, so a duplicate can be no other than the first, and the
        // exact id can be expected whatever the generator gives.
        SCOPED_TRACE(i);
        EXPECT_EQ(ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle::First), first);
        EXPECT_EQ(B().ContinueHatchFailCount(), i + 1);
    }
    // The fail count stands at 2, the pity limit, so this draw must be new in spite of the zero
    // chance, and it sets the count back to 0.
    const int third = ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle::First);
    EXPECT_NE(third, first);
    EXPECT_EQ(B().ContinueHatchFailCount(), 0);
    Own({third});

    for (int id = 0; id < 4; ++id)
        if (!ButterflyHandler::IsHatchedButterFly(id)) Own({id});
    // Read just before the draw, so the check covers the price of this one hatch and not what the
    // earlier ones cost.
    const int before = B().GetUnhatchedChrysalisCount();
    const int again = ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle::First);
    EXPECT_TRUE(ButterflyHandler::IsHatchedButterFly(again));
    EXPECT_EQ(B().GetUnhatchedChrysalisCount(), before - 5) << "past the table every hatch costs the scene's price";
}

TEST_F(ButterflyHandlerTest, AFailedDrawAnswersNoButterflyAndSpendsNothing) {
    B().AddUnhatchedChrysalisCount(1);  // the first hatch needs 2
    // Empties the log so that the message found below can only come from this draw.
    logs.Clear();
    EXPECT_EQ(ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle::First),
              ButterflyHandler::NoButterfly);
    EXPECT_EQ(B().GetUnhatchedChrysalisCount(), 1);
    EXPECT_TRUE(logs.Contains("蝴蝶孵化失败..."));
}

TEST_F(ButterflyHandlerTest, ANeedOfZeroHatchesNothingAndShowsNoProgress) {
    // Both the table and the price that follows it are zero, so no positive need is left to fall
    // back on. Three held chrysalises would pass a plain held >= need test, and a share of 3 / 0
    // has no value, hence the expected refusal and the progress of 0.
    row.HatchNeedCount = {0};
    row.HatchNeedCountFromScene = 0;
    Level(40);
    B().AddUnhatchedChrysalisCount(3);
    EXPECT_FALSE(ButterflyHandler::IsCanHatchButterFly(ButterFlySpectacle::First));
    EXPECT_FLOAT_EQ(ButterflyHandler::GetCollectChrysalisProgress(-1), 0.0f);
    EXPECT_FLOAT_EQ(ButterflyHandler::GetChrysalisProgress(ButterFlySpectacle::First), 0.0f);
    EXPECT_EQ(ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle::First),
              ButterflyHandler::NoButterfly);
    EXPECT_EQ(B().GetUnhatchedChrysalisCount(), 3);
}

TEST_F(ButterflyHandlerTest, ProgressStepRaisesTheShownCountTowardTheNeed) {
    B().AddUnhatchedChrysalisCount(1);
    ButterflyHandler::CalculationChrysalisProgress(ButterFlySpectacle::First);
    // One held of the two needed gives 1 / 2 = 0.5, and the shown count moves up to 1.
    EXPECT_EQ(progress, (std::vector<float>{0.5f}));
    EXPECT_EQ(B().LastChrysalisProgressCount(), 1);
    ButterflyHandler::CalculationChrysalisProgress(ButterFlySpectacle::First);
    EXPECT_EQ(progress.size(), 1u) << "shown equals held: nothing to raise";
    // Six are now held against a need of 2. Both the message and the text stop at the need, so the
    // page reads 2/2 and not 6/2.
    B().AddUnhatchedChrysalisCount(5);
    ButterflyHandler::CalculationChrysalisProgress(ButterFlySpectacle::First);
    EXPECT_EQ(progress.back(), 1.0f) << "capped at the need";
    EXPECT_EQ(ButterflyHandler::GetChrysalisProgressStr(ButterFlySpectacle::First), "2/2");
}

TEST_F(ButterflyHandlerTest, UnlockAndUpgradePayOnlyForSomethingNew) {
    B().AddButterFlyToken(200);
    // With the guide finished, upgrades pay at once; at its earlier step the first upgrade would
    // go to the guide and change neither tokens nor rating.
    B().SetButterFlyRatingGuideStep(static_cast<int>(ButterFlyRatingGuideStep::End));
    Own({1});
    ButterflyHandler::UnlockButterFly(1);
    EXPECT_EQ(B().ButterFlyToken(), 200) << "an owned butterfly is not sold again";
    ButterflyHandler::UnlockButterFly(2);
    // The unlock costs 60, so 200 becomes 140. The two upgrades then take 20 and 40, which leaves
    // 80.
    EXPECT_EQ(B().ButterFlyToken(), 140);
    EXPECT_TRUE(ButterflyHandler::IsHatchedButterFly(2));

    ButterflyHandler::UpgradeButterFly(2, 0);  // 1 -> 2 for 20
    ButterflyHandler::UpgradeButterFly(2, 0);  // 2 -> 3 for 40
    EXPECT_EQ(B().GetButterFlyStarRatings(2), 3);
    EXPECT_EQ(B().ButterFlyToken(), 80);
    ButterflyHandler::UpgradeButterFly(2, 0);
    EXPECT_EQ(B().ButterFlyToken(), 80) << "nothing to buy past the top rating";
    // One message for each upgrade that was paid; the refused third call sends none.
    EXPECT_EQ(upgraded, (std::vector<int>{2, 2}));

    // Leaves 10 tokens, below the price of 60, so the unlock is refused whole: no butterfly and no
    // partial payment.
    B().ConsumeButterFlyToken(70);
    ButterflyHandler::UnlockButterFly(3);
    EXPECT_FALSE(ButterflyHandler::IsHatchedButterFly(3));
    EXPECT_EQ(B().ButterFlyToken(), 10);
}

TEST_F(ButterflyHandlerTest, TheFirstUpgradeGoesToItsGuideInsteadOfPaying) {
    B().AddButterFlyToken(100);
    Own({0});
    ButterflyHandler::UpgradeButterFly(0, 0);  // guide step Upgrade2
    EXPECT_EQ(B().ButterFlyToken(), 100);
    EXPECT_EQ(B().GetButterFlyStarRatings(0), 1);
    // Moves the guide on by hand, since the call above changes neither the tokens nor the rating.
    // The same upgrade now costs 20, from 100 to 80.
    B().SetButterFlyRatingGuideStep(static_cast<int>(ButterFlyRatingGuideStep::Upgrade3));
    ButterflyHandler::UpgradeButterFly(0, 0);
    EXPECT_EQ(B().GetButterFlyStarRatings(0), 2) << "after the guide advanced, 1 -> 2 pays directly";
    EXPECT_EQ(B().ButterFlyToken(), 80);
}

// ---- display slots ----

TEST_F(ButterflyHandlerTest, TheRandomDisplayStaysUntilTheSceneOpensAgain) {
    Own({0, 1, 3});
    const std::vector<int> shown = ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First);
    // Three owned butterflies fill three slots in random order, so the content is compared on a
    // sorted copy while shown keeps the order that the later checks rely on.
    std::vector<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 3}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First), shown);
    // Despite its name, this answers true while a slot is still free and false when the scene is
    // full.
    EXPECT_FALSE(ButterflyHandler::IsBoothMaxCount(ButterFlySpectacle::First)) << "no slot is free";

    // A fourth butterfly pushes out slot 0 and lands last.
    Own({2});
    // In a full scene the call returns the id it pushed out, and the others move one slot forward:
    // [a, b, c] becomes [b, c, 2].
    EXPECT_EQ(ButterflyHandler::HatchedChangeDisplayButterFly(ButterFlySpectacle::First, 2), shown[0]);
    EXPECT_EQ(ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First),
              (std::vector<int>{shown[1], shown[2], 2}));
}

TEST_F(ButterflyHandlerTest, OneButterflyLeavesTheOtherSlotsEmptyAndFree) {
    Own({2});
    // -1 marks an empty slot. Asking for the list here also fixes the display before the second
    // butterfly is hatched.
    EXPECT_EQ(ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First), (std::vector<int>{2, -1, -1}));
    EXPECT_TRUE(ButterflyHandler::IsBoothMaxCount(ButterFlySpectacle::First));
    Own({0});
    // The newcomer takes the first free slot, so nobody is pushed out and the answer is -1.
    EXPECT_EQ(ButterflyHandler::HatchedChangeDisplayButterFly(ButterFlySpectacle::First, 0), -1);
    EXPECT_EQ(ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First), (std::vector<int>{2, 0, -1}));
}

TEST_F(ButterflyHandlerTest, TheFirstEditFreezesTheDisplay) {
    std::vector<std::pair<int, int>> cancelled, chosen;
    // The cancel message carries no slot, so the 0 in each pair is only a filler.
    Messager::Add(MessageCmd::OnCancelChooseButterFly, Action<ButterFlySpectacle, int>([&](ButterFlySpectacle, int id) {
                      cancelled.push_back({0, id});
                  }));
    Messager::Add(MessageCmd::OnChooseButterFly,
                  Action<ButterFlySpectacle, int, int>([&](ButterFlySpectacle, int slot, int id) {
                      chosen.push_back({slot, id});
                  }));
    Own({0, 1, 3});
    const std::vector<int> shown = ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First);
    EXPECT_FALSE(ButterflyHandler::IsEditedShowButterFly(ButterFlySpectacle::First));
    // Passing the id that already stands in the slot takes it out. This first edit also saves the
    // whole display, so the other two slots keep their butterflies.
    ButterflyHandler::EditDisplayButterfly(ButterFlySpectacle::First, 1, shown[1]);
    EXPECT_TRUE(ButterflyHandler::IsEditedShowButterFly(ButterFlySpectacle::First));
    EXPECT_EQ(cancelled, (std::vector<std::pair<int, int>>{{0, shown[1]}}));
    EXPECT_EQ(ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First),
              (std::vector<int>{shown[0], -1, shown[2]}));

    // A scene opened again shows the saved slots, and a new hatch no longer changes them.
    ButterflyHandler::ClearTempButterFlyChooseIndex();
    // Slot 1 is free, yet the hatch does not fill it: once a scene has been edited, only the
    // player's own choice changes its slots.
    Own({2});
    ButterflyHandler::HatchedChangeDisplayButterFly(ButterFlySpectacle::First, 2);
    EXPECT_EQ(ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First),
              (std::vector<int>{shown[0], -1, shown[2]}));
    EXPECT_TRUE(ButterflyHandler::IsBoothMaxCount(ButterFlySpectacle::First));
    // A choice goes into the free slot, here slot 1, which makes the scene full.
    ButterflyHandler::ChooseDisplayButterFly(ButterFlySpectacle::First, 2);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_FALSE(ButterflyHandler::IsBoothMaxCount(ButterFlySpectacle::First));
    ButterflyHandler::ChooseDisplayButterFly(ButterFlySpectacle::First, shown[1]);
    EXPECT_EQ(chosen.size(), 1u) << "a full scene takes no more";
}

TEST_F(ButterflyHandlerTest, SortedByRatingThenId) {
    Own({3, 1, 2});
    // Everyone starts at rating 1, so butterfly 2 reaches 2 and butterfly 3 reaches 3. The highest
    // rating comes first, and the order of hatching (3, 1, 2) plays no part.
    ButterflyHandler::Data()->AddButterFlyStarRatings(2);
    ButterflyHandler::Data()->AddButterFlyStarRatings(3);
    ButterflyHandler::Data()->AddButterFlyStarRatings(3);
    EXPECT_EQ(ButterflyHandler::SortHatchedButterFlyList(), (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace game::testing
