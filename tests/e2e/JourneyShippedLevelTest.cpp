// The whole game in this process, on the shipped data: a player past main level 18 finds the week open at
// start-up (the desktop device puts the player in the journey group) and plays the first journey level,
// read from the journey bundles, through the journey flow to the map; the save on disk holds the result.
#include <gtest/gtest.h>

#include "e2e/InProcessGame.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyHandler.h"
#include "tests/support/FakeServices.h"
#include "ui/shell/UIMgr.h"

using namespace game;

using game::test::InProcessGame;

TEST(JourneyShippedLevel, AReturningPlayerPlaysTheFirstJourneyLevelFromTheBundles) {
    InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0));
    ASSERT_TRUE(game.RunUntil([] { return StoreRoot::Inst && StoreRoot::Inst->Play; }));
    StoreRoot::Inst->Play->LevelIndex = 25;
    StoreRoot::Inst->Journey->IsJourneyUnlock = true;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    JourneyDataMgr& journey = *GameMgr::Inst->DataMgr->JourneyDataMgr;
    EXPECT_TRUE(journey.IsOpen);
    EXPECT_EQ(journey.OpenTime(), engine::DateTime::FromParts(2026, 4, 6));
    EXPECT_EQ(journey.StageData.WeekIndex(), 115);

    int opened = 0;
    // The game's own page opener, watched.
    GameContext& context = GameMgr::Inst->Context();
    test::FakePages pages;
    pages.forward = context.Pages;
    pages.opened = [&](const UIType& type, const PageArg*) { opened += &type == &UIType::JourneyPlay; };
    context.Pages = &pages;
    JourneyHandler::TryStartGameMode();
    // The background's transition starts the level part-way.
    ASSERT_TRUE(game.RunUntil([&] { return opened > 0; }, 30));
    ASSERT_TRUE(journey.HasLevel());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(journey.RestoreData().Config->id, "crumbs6_1") << "the introductory file's first record";

    // Every answer traced where the board holds it.
    for (const JourneyWordData* word : journey.GridData.GetWordDataDic()) {
        ASSERT_FALSE(word->LetterIdList.empty()) << word->Word;
        Journey::SelectInfo info;
        info.word = word->Word;
        for (int id : word->LetterIdList) info.connectList.push_back(journey.PanelData.LettersDic.at(id));
        JourneyHandler::DoSelectFinish(info);
    }
    EXPECT_TRUE(journey.IsGameEnd);
    EXPECT_EQ(journey.StageData.LevelIndex(), 2);
    JourneyHandler::DoEndModeUIDealWith();
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::Journey); }, 600)) << "back on the map";

    // The level's end saved the game.
    const auto saved = game.SavedOnDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Journey->LevelIndex, 2);
    EXPECT_EQ(saved->Journey->PlayCrumbsCount, 1);
    EXPECT_EQ(saved->Journey->RestoreData.Config->id, "crumbs6_1");
    context.Pages = pages.forward;
    JourneyHandler::Reset();
}
