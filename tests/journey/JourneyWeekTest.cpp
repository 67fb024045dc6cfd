// The journey week on the device clock, the level position and the saved record of the level in play.
#include <gtest/gtest.h>

#include "journey/JourneyDefine.h"
#include "journey/JourneyTestEnv.h"

namespace game::testing {
namespace {

using engine::DateTime;

// Checks how the journey data manager ties the saved section to the device clock and to the level
// files. A test prepares the section, moves the clock or edits the save, runs a step such as
// CheckIsOpen, NewGame or UpdateRestore, and then looks at the manager and the section. The
// environment's clock starts in the week of 9 March 2026, number 111, and 111 % 6 = 3, which is
// why ids such as C3-1 and I3-0 turn up. The accessor gives the live section, so a write to it
// changes what the manager works with.
class JourneyWeekTest : public JourneyTestEnv {
protected:
    JourneyData& Section() { return *StoreRoot::Inst->Journey; }
};

TEST_F(JourneyWeekTest, TheBeginDayIsAMonday) {
    // Weeks are counted in steps of seven days from this day, so a begin day on another weekday
    // would move the openings off Monday.
    EXPECT_EQ(JourneyDefine::JourneyBeginDay, DateTime::FromParts(2024, 1, 22));
    EXPECT_EQ(JourneyDefine::JourneyBeginDay.GetDayOfWeek(), engine::DayOfWeek::Monday);
}

TEST_F(JourneyWeekTest, WindowsAndWeekNumbers) {
    struct Case {
        DateTime now, open;
        int week;
    };
    // The index is the number of whole weeks since the begin day. From 22 January to 4 March 2024
    // it is 42 days, leap day included, so 6; to 9 March 2026 it is 777 days, so 111. The last
    // second of a Sunday still belongs to the Monday before.
    for (const Case& c : {
             Case{DateTime::FromParts(2024, 1, 22), DateTime::FromParts(2024, 1, 22), 0},
             Case{DateTime::FromParts(2024, 1, 28, 23, 59, 59), DateTime::FromParts(2024, 1, 22), 0},
             Case{DateTime::FromParts(2024, 1, 29, 10), DateTime::FromParts(2024, 1, 29), 1},
             Case{DateTime::FromParts(2024, 3, 4), DateTime::FromParts(2024, 3, 4), 6},
             // Sunday 23:59: the Monday six days before, to the next Monday 00:00.
             Case{DateTime::FromParts(2026, 3, 15, 23, 59), DateTime::FromParts(2026, 3, 9), 111},
         }) {
        SCOPED_TRACE(c.now.Ticks());
        const DateTime open = JourneyDataMgr::WeekOpenTime(c.now);
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(JourneyDataMgr::WeekIndexOf(open), c.week);
    }
    MakeData(20);
    clock.Set(DateTime::FromParts(2026, 3, 15, 23, 59));
    // The window comes from the time passed in, a Sunday night here: it opens on the Monday before
    // and closes seven days after that, one minute from now.
    Journey().NewActivity(clock.Now());
    EXPECT_EQ(Journey().OpenTime(), DateTime::FromParts(2026, 3, 9));
    EXPECT_EQ(Journey().CloseTime(), DateTime::FromParts(2026, 3, 16));
    EXPECT_EQ(Journey().StageData.WeekIndex(), 111);
}

TEST_F(JourneyWeekTest, TheFirstCheckAfterTheUnlockOpensAWeekOnlyInTheJourneyGroup) {
    for (bool group : {true, false}) {
        SCOPED_TRACE(group);
        // The second pass must not inherit the week the first one opened, so the section is reset
        // and the managers are built again.
        Section().Reset();
        ab.IsJourney = group;
        MakeData(20);
        EXPECT_FALSE(Journey().IsOpen) << "locked";
        // The unlock runs the check by itself; CheckIsOpen is not called here. Without the group
        // the section keeps its reset values, no opening time and week 1.
        Journey().SetJourneyUnlockState(true);
        EXPECT_EQ(Journey().IsOpen, group);
        EXPECT_EQ(Journey().CanShowRedDot, group);
        EXPECT_EQ(Journey().OpenTime(), group ? DateTime::FromParts(2026, 3, 9) : DateTime::MinValue());
        EXPECT_EQ(Journey().StageData.WeekIndex(), group ? 111 : 1);
        EXPECT_EQ(Journey().IsFirstJourneyInThisWeek(), group);
    }
}

TEST_F(JourneyWeekTest, AClockBeforeTheBeginDayChangesNothing) {
    // One second before the begin day. There is no week to number yet, so the unlock must write
    // neither a window nor an index below zero.
    clock.Set(DateTime::FromParts(2024, 1, 21, 23, 59, 59));
    MakeData(20);
    Journey().IsOpen = true;  // whatever it was, it stays
    Journey().SetJourneyUnlockState(true);
    EXPECT_TRUE(Journey().IsOpen);
    EXPECT_EQ(Journey().OpenTime(), DateTime::MinValue());
    EXPECT_EQ(Journey().StageData.WeekIndex(), 1);
}

TEST_F(JourneyWeekTest, TheOpeningInstantBelongsToTheWeekSoNothingOfItIsLost) {
    MakeJourney(10);
    const DateTime open = Journey().OpenTime();
    // These values are chosen to differ from those of a new week, which has displayed level 1, a
    // first journey, no progress and the red dot on. A reset by mistake then shows in each of
    // them.
    Journey().SetDisplayedLevel(7);
    Journey().SetFirstJourneyInThisWeekState(false);
    Section().RestoreData.AnswerProgress.push_back({"CAT", 2});
    Journey().CanShowRedDot = false;

    // Exactly on the lower bound: a check that wanted a time later than the opening would start
    // the week over.
    clock.Set(open);
    Journey().CheckIsOpen();
    EXPECT_TRUE(Journey().IsOpen);
    EXPECT_EQ(Journey().OpenTime(), open);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 10);
    EXPECT_EQ(Journey().DisplayedLevel(), 7) << "the map must not pay chests 1 to 6 again";
    EXPECT_FALSE(Journey().IsFirstJourneyInThisWeek());
    EXPECT_EQ(Section().RestoreData.AnswerProgress.size(), 1u);
    EXPECT_FALSE(Journey().CanShowRedDot) << "no new week";

    // A window lost for any reason and opened again inside its own week keeps the week as well.
    Section().OpenTime = DateTime::MinValue();
    Section().CloseTime = DateTime::MinValue();
    // Only the two times are lost. The saved index is still 111, the same as the clock gives, and
    // that match keeps the level and its progress.
    Journey().CheckIsOpen();
    EXPECT_EQ(Journey().OpenTime(), open);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 10);
    EXPECT_EQ(Journey().DisplayedLevel(), 7);
    EXPECT_EQ(Section().RestoreData.AnswerProgress.size(), 1u);

    // The closing instant is the next week's opening.
    clock.Set(open.AddDays(7));
    // The close time lies outside its own window, so no instant belongs to two weeks. The index
    // goes from 111 to 112, and level, progress and displayed level start over.
    Journey().CheckIsOpen();
    EXPECT_EQ(Journey().OpenTime(), open.AddDays(7));
    EXPECT_EQ(Journey().StageData.WeekIndex(), 112);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 1);
    EXPECT_EQ(Journey().DisplayedLevel(), 1);
    EXPECT_TRUE(Journey().IsFirstJourneyInThisWeek());
    EXPECT_TRUE(Section().RestoreData.AnswerProgress.empty());
    EXPECT_TRUE(Journey().CanShowRedDot);
}

TEST_F(JourneyWeekTest, AClockSetBackAWeekRestartsThatWeekAtLevelOne) {
    // Nine Crumbs starts are past the introductory five. The count must outlive the week, or the
    // player would be sent back to file 6.
    MakeJourney(12, 9);
    Section().LevelChrysalisCount = 1;
    Section().AlreadyShownNewbieGuide = true;
    // The time now lies before the saved window. Week 110 is lower than 111 but still a different
    // week, and that is enough to start at level 1.
    clock.Set(clock.Now().AddDays(-7));
    Journey().CheckIsOpen();
    EXPECT_EQ(Journey().StageData.WeekIndex(), 110);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 1);
    EXPECT_TRUE(Journey().IsGameEnd);
    // A new week leaves these alone.
    EXPECT_EQ(Journey().PlayCrumbsCount(), 9);
    EXPECT_EQ(Journey().LevelChrysalisCount(), 1);
    EXPECT_TRUE(Journey().AlreadyShownNewbieGuide());
    EXPECT_TRUE(Journey().IsJourneyUnlock());
}

TEST_F(JourneyWeekTest, OutsideTheWindowWithoutTheGroupTheWeekIsClosedAndKept) {
    MakeJourney(12);
    ab.IsJourney = false;
    // Within the group this would open week 112 at level 1. Without it the check only closes the
    // journey, and level 12 and index 111 stay as saved.
    clock.Set(clock.Now().AddDays(7));
    Journey().CheckIsOpen();
    EXPECT_FALSE(Journey().IsOpen);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 12);
    EXPECT_EQ(Journey().StageData.WeekIndex(), 111);
}

TEST_F(JourneyWeekTest, RemainingTime) {
    MakeJourney();
    // After the close the difference is negative and the text must stop at zero. Ninety seconds
    // before it more than a minute is left, so zeros would be wrong.
    clock.Set(Journey().CloseTime().AddSeconds(1));
    EXPECT_EQ(Journey().GetRemainTime(), "0h 0m");
    clock.Set(Journey().CloseTime().AddSeconds(-90));
    EXPECT_NE(Journey().GetRemainTime(), "0h 0m");
}

TEST_F(JourneyWeekTest, ACrumbsStartTakesTheNextIntroductoryRecordAndCountsIt) {
    // The count is used as the record number before it goes up: 4 picks C6-4, the last
    // introductory record, and then becomes 5. Counting first would leave the introduction one
    // record early.
    MakeJourney(1, 4);
    Journey().NewGame();
    ASSERT_TRUE(Journey().HasLevel());
    EXPECT_EQ(Journey().RestoreData().Config->id, "C6-4");
    EXPECT_EQ(Journey().PlayCrumbsCount(), 5);
    EXPECT_EQ(Journey().RestoreData().LevelIndex, 1);
    // An Initials start counts nothing.
    Journey().StageData.SetLevel(2);
    Journey().NewGame();
    EXPECT_EQ(Journey().RestoreData().Config->id, "I3-0");
    EXPECT_EQ(Journey().PlayCrumbsCount(), 5);
    // From now on the week's own Crumbs file.
    Journey().StageData.SetLevel(3);
    Journey().NewGame();
    // Level 3 with count 5 takes record (3 - 1) / 2 = 1 of file 3.
    EXPECT_EQ(Journey().RestoreData().Config->id, "C3-1");
}

TEST_F(JourneyWeekTest, OnlyALevelWithSomethingFoundOrHintedResumes) {
    MakeJourney(3);
    Journey().NewGame();
    struct Case {
        const char* name;
        void (*touch)(JourneyRestoreData&);
        bool resumes;
    };
    // One answer, extra or hint is enough to resume, while time alone is not. The record must also
    // belong to the level the stage is on, 3 here, so progress saved for level 2 does not count.
    for (const Case& c : {Case{"nothing", [](JourneyRestoreData&) {}, false},
                          Case{"only the time grew", [](JourneyRestoreData& r) { r.Time = 40; }, false},
                          Case{"an answer",
                               [](JourneyRestoreData& r) {
                                   r.AddAnswer({"CAT", 1});
                               },
                               true},
                          Case{"an extra", [](JourneyRestoreData& r) { r.ExtraProgress.push_back("AT"); }, true},
                          Case{"a hint",
                               [](JourneyRestoreData& r) {
                                   r.AddHint({"TEA", 1});
                               },
                               true},
                          Case{"another level's record",
                               [](JourneyRestoreData& r) {
                                   r.AddAnswer({"CAT", 1});
                                   r.LevelIndex = 2;
                               },
                               false}}) {
        SCOPED_TRACE(c.name);
        auto& restore = Journey().RestoreData();
        // The record is emptied and tied to level 3 again in each round, so that only the case's
        // own change decides.
        restore.ClearStore();
        restore.LevelIndex = 3;
        c.touch(restore);
        Journey().UpdateRestore();
        EXPECT_EQ(Journey().IsRestore, c.resumes);
    }
}

TEST_F(JourneyWeekTest, ADamagedSavedLevelIsReplacedFromTheFilesNotBuilt) {
    MakeJourney(3);
    Journey().NewGame();
    auto& restore = Journey().RestoreData();
    restore.AddAnswer({"CAT", 1});
    struct Case {
        const char* name;
        void (*spoil)(SingleJourneyConfig&);
    };
    // Each case breaks one rule for a playable level: 3 letters for 20 cells, a kind that does not
    // exist, 400 columns, an answer given twice.
    for (const Case& c :
         {Case{"letters", [](SingleJourneyConfig& s) { s.letters = "CAT"; }},
          Case{"kind", [](SingleJourneyConfig& s) { s.journeyType = static_cast<JourneyType>(7); }},
          Case{"columns", [](SingleJourneyConfig& s) { s.col = 400; }}, Case{"answers", [](SingleJourneyConfig& s) {
                                                                                 s.answers = {"CAT", "CAT"};
                                                                             }}}) {
        SCOPED_TRACE(c.name);
        // The saved level is C0-0, while the files give C3-1 for this week and level, so the id
        // shows whether it was replaced. With a sound config the answer added next would make the
        // level resume.
        restore.UpdateConfig(SingleJourneyConfig::FromCrumbs(CrumbsRecord(0, 0)), 3);
        restore.AddAnswer({"CAT", 1});
        c.spoil(*restore.Config);
        logs.Clear();
        Journey().UpdateRestore();
        EXPECT_FALSE(Journey().IsRestore) << "its progress belongs to a board that cannot be built";
        EXPECT_TRUE(logs.Contains("[JourneyDataMgr] GetConfig saved level unusable"));
        ASSERT_TRUE(restore.Config);
        EXPECT_EQ(restore.Config->id, "C3-1");
        EXPECT_TRUE(restore.Config->IsValid());
    }
}

TEST_F(JourneyWeekTest, NoRecordNoBoard) {
    // A week has 50 levels, 25 of each kind, so 51 is the first without a record. The getters must
    // then give empty results, as there is no board to read from.
    MakeJourney(51);
    EXPECT_FALSE(Journey().RestoreData().Config) << "the week is done";
    Journey().NewGame();
    EXPECT_FALSE(Journey().HasLevel());
    EXPECT_TRUE(Journey().PanelData.Letters.empty());
    EXPECT_EQ(Journey().GetLevelString(), "");
    EXPECT_EQ(Journey().GetWordTip(), "");
    EXPECT_TRUE(Journey().GetShowWord().empty());
}

TEST_F(JourneyWeekTest, NamesOfTheLevel) {
    MakeJourney(12);
    // Written straight into the section and not through UpdateWeekIndex, which would put the level
    // back to 1.
    Section().WeekIndex = 7;
    EXPECT_EQ(Journey().StageData.GetVerseString(), "7_12");
    Journey().StageData.SetLevel(13);
    Journey().NewGame();
    // Both names say crumbs at level 13; only the number goes down by one.
    EXPECT_EQ(Journey().GetLevelString(), "journey_crumbs_13");
    EXPECT_EQ(Journey().GetLastLevelString(), "journey_crumbs_12");
    Journey().StageData.SetLevel(14);
    Journey().NewGame();
    EXPECT_EQ(Journey().GetLevelString(), "journey_initials_14");
    Journey().StageData.UpdateWeekIndex(7);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 14) << "the same week keeps its level";
    Journey().StageData.UpdateWeekIndex(8);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 1);
}

TEST_F(JourneyWeekTest, TheSectionGoesThroughTheSaveWhole) {
    MakeJourney(3);
    Journey().NewGame();
    auto& restore = Journey().RestoreData();
    // Colours 4 and 5 and the counts 1, 2 and 3 all differ, so two fields swapped on their way
    // through the save would show.
    restore.AddAnswer({"CAT", 4});
    restore.AddHint({"TEA", 5});
    restore.ExtraProgress.push_back("AT");
    restore.AddCrumbsBoxId(202);
    restore.IsShuffle = true;
    restore.Time = 12.5f;
    restore.HintCount = 1;
    restore.WrongCount = 2;
    restore.MaxComboCount = 3;
    Journey().SetDisplayedLevel(3);
    store.Save();
    // The managers work on the loaded save, so they go before the store and the global pointer.
    // After that the checks can only be met by what was saved, and `restore` must not be used
    // again.
    data.reset();
    store.Release();
    StoreRoot::SetInst(nullptr);
    Restart();
    store.Init();

    const JourneyData& j = *StoreRoot::Inst->Journey;
    EXPECT_EQ(j.LevelIndex, 3);
    EXPECT_EQ(j.DisplayedLevel, 3);
    EXPECT_EQ(j.OpenTime, JourneyDataMgr::WeekOpenTime(clock.Now()));
    const auto& r = j.RestoreData;
    EXPECT_EQ(r.LevelIndex, 3);
    ASSERT_EQ(r.AnswerProgress.size(), 1u);
    EXPECT_EQ(r.AnswerProgress[0].ColorIndex, 4);
    // Answers and hints share one order of showing, CAT and then TEA, but the hint does not enter
    // AnswerProgress, which holds one entry.
    EXPECT_EQ(r.ShowOrder, (std::vector<std::string>{"CAT", "TEA"}));
    EXPECT_EQ(r.ExtraProgress, (std::vector<std::string>{"AT"}));
    EXPECT_EQ(r.CrumbsBoxId, (std::vector<int>{202}));
    EXPECT_TRUE(r.IsShuffle);
    EXPECT_FLOAT_EQ(r.Time, 12.5f);
    EXPECT_EQ(r.HintCount, 1);
    EXPECT_EQ(r.WrongCount, 2);
    EXPECT_EQ(r.MaxComboCount, 3);
    ASSERT_TRUE(r.Config);
    EXPECT_EQ(r.Config->id, "C3-1");
    EXPECT_EQ(r.Config->crumbs, (std::vector<std::string>{"DOG"}));
    // Worked out from the four answers when the record became a level; it must come back from the
    // save with the rest of the config.
    EXPECT_EQ(r.Config->count, 4);
}

}  // namespace
}  // namespace game::testing
