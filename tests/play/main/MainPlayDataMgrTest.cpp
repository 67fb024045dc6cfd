/*
 * Runs the play rules on a small 3 x 4 board with the rows CATS, DOGX and BEEZ: rating a selected
 * word, combos, the newbie order, hints, bonus coins and resuming a saved level. A test calls
 * MakeData with a level number, then NewGame, and then feeds words through Judge, which changes
 * the saved progress that the checks read. Level 1 plays under the newbie rule and level 2 under
 * the normal one. Some tests edit the saved level copy and call InitPlay to rebuild the board from
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "play/main/MainPlayTestEnv.h"

namespace game::testing {
namespace {

using T = SelectBoxResultType;

class MainPlayDataMgrTest : public MainPlayTestEnv {
protected:
    // Judges and applies one text as the rules do, without the reversed retry.
    SelectResult Judge(const std::string& word, int color = 1) {
        // Two steps in fixed order: the first rates the word, the second takes that rating and
        // books it into combo and progress. Without the second call a found answer would not count
        // as found for the next word.
        SelectResult r = Main().DoSelectFinish(word);
        Main().UpdateSelectResultData(r, color);
        return r;
    }
};

// A letter id is row x 100 + column, both from 0, so DOG in the second row is 100, 101, 102.
TEST_F(MainPlayDataMgrTest, LocatesAnswersAtTheirFirstPlaceInSearchOrder) {
    MakeData(2);
    Main().NewGame();
    ASSERT_TRUE(Main().HasLevel());
    const auto& dic = Main().GridData.GetWordDataDic();
    EXPECT_EQ(dic.Find("CAT")->LetterIdList, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(dic.Find("DOG")->LetterIdList, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(dic.Find("BEE")->LetterIdList, (std::vector<int>{200, 201, 202}));
}

TEST_F(MainPlayDataMgrTest, AnswerTwiceOnThePanelIsLocatedWhereTheSearchMeetsItFirst) {
    MakeData(2);
    auto& restore = Main().RestoreData();
    Main().NewGame();
    // "EE" lies at (1,2)-(2,2) rightwards and again leftwards from (2,2); row-major start (1,2) and the
    // rightward step come first.
    restore.Config->answers = {"EE"};
    // The word data was built by NewGame from the old answers, so it has to be built again after
    // the list was changed.
    Main().InitPlay();
    EXPECT_EQ(Main().GridData.GetWordDataDic().Find("EE")->LetterIdList, (std::vector<int>{201, 202}));
}

// The index starts a run at 0, rises with each new answer or extra word, stays put on a repeat and
// falls to -1 on an error. After XYZ the next answer therefore starts again at 0.
TEST_F(MainPlayDataMgrTest, ComboTableAndMaxCombo) {
    MakeData(2);
    Main().NewGame();
    std::vector<int> comboMessages;
    Messager::Add(MessageCmd::UpdateComboIndex, Action<int>([&](int c) { comboMessages.push_back(c); }));
    struct Step {
        const char* word;
        T type;
        int combo;
    };
    const Step steps[] = {{"CAT", T::Answer, 0}, {"CATS", T::Extra, 1}, {"CAT", T::RepeatAnswer, 1},
                          {"DOG", T::Answer, 2}, {"XYZ", T::Error, -1}, {"BEE", T::Answer, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(Judge(s.word).SelectType, s.type) << s.word;
        EXPECT_EQ(Main().ComboIndex(), s.combo) << s.word;
    }
    // The maximum is a count and not an index: the best index of 2 means three words in a row. It
    // outlasts the reset by XYZ.
    EXPECT_EQ(Main().RestoreData().MaxComboCount, 3);
    EXPECT_EQ(comboMessages, std::vector<int>{-1});
    EXPECT_EQ(Main().RestoreData().WrongCount, 2);
}

TEST_F(MainPlayDataMgrTest, OneLetterIsNoneAndChangesNothing) {
    MakeData(2);
    Main().NewGame();
    Judge("CAT");
    const auto r = Judge("C");
    EXPECT_EQ(r.SelectType, T::None);
    EXPECT_EQ(Main().ComboIndex(), 0);
    EXPECT_EQ(Main().RestoreData().WrongCount, 0);
    EXPECT_EQ(Main().RestoreData().AnswerProgress.size(), 1u);
}

// Under the newbie rule the one accepted word is the first unfound answer in the saved list's
// present order. The list is changed after NewGame with no rebuild, so the rule has to read it at
// judging time.
TEST_F(MainPlayDataMgrTest, NewbieOrderFollowsTheSortedAnswerList) {
    MakeData(1);
    Main().NewGame();
    ASSERT_TRUE(Main().IsNewBieState());
    // The answer area sorts the saved list in place, longest first; here it puts BEE first.
    auto& answers = Main().RestoreData().Config->answers;
    answers = {"BEE", "CAT", "DOG"};
    EXPECT_EQ(Judge("CAT").SelectType, T::Error);
    EXPECT_EQ(Judge("BEE").SelectType, T::Answer);
    EXPECT_EQ(Judge("CATS").SelectType, T::Error) << "extra words are errors under the newbie rule";
    EXPECT_EQ(Judge("BEE").SelectType, T::Error) << "a found answer is an error under the newbie rule";
    EXPECT_EQ(Judge("CAT").SelectType, T::Answer);
    EXPECT_EQ(Judge("DOG").SelectType, T::Answer);
}

TEST_F(MainPlayDataMgrTest, NewbieRuleAfterEveryAnswerNeverRatesUnknownOrFoundTextAsNewAnswer) {
    MakeData(1);
    Main().NewGame();
    for (const char* w : {"CAT", "DOG", "BEE"}) ASSERT_EQ(Judge(w).SelectType, T::Answer) << w;
    // Drops earlier messages, so the one checked below must come from judging after the last
    // answer was found.
    logs.Clear();
    // Every answer found: the rule has no next answer. Unknown text is an error, a found answer a repeat.
    EXPECT_EQ(Judge("ZZZ").SelectType, T::Error);
    EXPECT_EQ(Judge("CAT").SelectType, T::RepeatAnswer);
    EXPECT_TRUE(logs.Contains("[CrossDataMgr] NewbieCheckSelectResult error"));
    EXPECT_EQ(Main().RestoreData().AnswerProgress.size(), 3u);
}

// With CAT found, DOG and BEE remain. The hint takes one and the firework the other, without the
// test fixing which is which; both are recorded, so a second hint finds nothing. Hinted words are
// still unfound, which keeps the remaining count at 2.
TEST_F(MainPlayDataMgrTest, HintAndFireworkMarkUnfoundAnswersAndAreRecorded) {
    MakeData(2);
    Main().NewGame();
    Judge("CAT");
    auto hint = Main().UpdateHintBoxData();
    ASSERT_TRUE(hint);
    EXPECT_NE(*hint, "CAT");
    auto fire = Main().UpdateFireworkWord();
    ASSERT_EQ(fire.size(), 1u) << "one unfound, unhinted answer is left";
    EXPECT_NE(fire[0], *hint);
    EXPECT_FALSE(Main().UpdateHintBoxData()) << "nothing left to hint";
    EXPECT_EQ(Main().RestoreData().HintWord.size(), 2u);
    EXPECT_EQ(Main().CurRemainAnswers(), 2);
}

TEST_F(MainPlayDataMgrTest, RandomListPicksAmongUnfoundPlainAnswersInLevelOrder) {
    MakeData(2);
    Main().NewGame();
    // DOG is the bonus word and never qualifies.
    auto two = Main().GetRandomList(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->Word, "CAT");
    EXPECT_EQ(two[1]->Word, "BEE");
    Judge("CAT");
    // Asking for more words than qualify gives a shorter list: two wanted, one left.
    auto one = Main().GetRandomList(2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->Word, "BEE");
    EXPECT_TRUE(Main().GetRandomList(0).empty());
}

// DOG covers three boxes and pays two coins. Resuming marks it as found again from the saved
// progress but must not pay a second time.
TEST_F(MainPlayDataMgrTest, BonusWordPaysOnceAndNotOnResume) {
    MakeData(2);
    Main().NewGame();
    const int coins = StoreRoot::Inst->Props->CoinNum;
    Judge("DOG");
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + 2) << "every box but the first is a coin";
    ASSERT_TRUE(Main().CheckRestore());
    Main().RestoreGame();
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + 2);
    EXPECT_TRUE(Main().GridData.GetWordDataDic().Find("DOG")->IsFind);
}

TEST_F(MainPlayDataMgrTest, BonusListIsDroppedOutsideTheBonusGroup) {
    // Set before the level is made, because the bonus list is dropped from the saved copy while
    // the level is being set up.
    ab.IsBonus = false;
    MakeData(2);
    Main().NewGame();
    EXPECT_TRUE(Main().RestoreData().Config->bonus.empty());
    EXPECT_FALSE(Main().GridData.GetWordDataDic().Find("DOG")->IsBonus());
}

TEST_F(MainPlayDataMgrTest, OnlyProgressMakesALevelResumable) {
    MakeData(2);
    Main().NewGame();
    Main().RestoreData().IsShuffle = true;
    Main().RestoreData().UpdateTime(12);
    EXPECT_FALSE(Main().CheckRestore()) << "a shuffle and play time alone do not count";
    // An extra word is enough to count as progress, although no answer has been found.
    Judge("CATS");
    EXPECT_TRUE(Main().CheckRestore());
    Main().StageData.SetLevel(3);
    EXPECT_FALSE(Main().CheckRestore()) << "the record names another level";
}

TEST_F(MainPlayDataMgrTest, UnreadableLevelKeepsTheSavedCopyAbsentAndBuildsNothing) {
    MakeData(2);
    // Level 150 lies in a file the ladder does not have.
    Main().RestoreData().Config.reset();
    Main().StageData.SetLevel(150);
    logs.Clear();
    Main().NewGame();
    EXPECT_FALSE(Main().HasLevel());
    EXPECT_FALSE(Main().RestoreData().Config);
    EXPECT_TRUE(Main().GridData.GetWordDataDic().empty());
    EXPECT_TRUE(logs.Contains("[MainPlayDataMgr] GetConfig Error"));
}

TEST_F(MainPlayDataMgrTest, DamagedSavedCopyIsRepairedFromTheLadder) {
    MakeData(2);
    Main().NewGame();
    // Three letters cannot fill twelve cells, so InitPlay must refuse the saved copy and fetch the
    // level again.
    Main().RestoreData().Config->letters = "CAT";  // no longer 3 x 4
    Main().InitPlay();
    EXPECT_TRUE(Main().HasLevel());
    EXPECT_EQ(Main().RestoreData().Config->letters, "CATSDOGXBEEZ");
}

// The verse key is section + 1 and place + 1: level 4 is the second of chapter 2 and gives "3_3".
// The last two numbers are the position of the level before, so level 3, first in chapter 2,
// points back to chapter 1, place 2. IsLastLevel is true at the end of a chapter, here levels 2
// and 5.
TEST_F(MainPlayDataMgrTest, StageVerseKeysAndThePreviousLevel) {
    MakeData(2);
    // Chapters of 2 then 3 levels.
    struct Case {
        int level;
        int section, inSection;
        const char* key;
        int lastSection, lastLevel;
        bool isLast;
    };
    const Case cases[] = {
        {2, 1, 2, "2_3", 1, 1, true},
        {3, 2, 1, "3_2", 1, 2, false},
        {4, 2, 2, "3_3", 2, 1, false},
        {5, 2, 3, "3_4", 2, 2, true},
    };
    auto& stage = Main().StageData;
    for (const auto& c : cases) {
        stage.SetLevel(c.level);
        EXPECT_EQ(stage.VerseSection, c.section) << c.level;
        EXPECT_EQ(stage.VerseLevel, c.inSection) << c.level;
        EXPECT_EQ(stage.GetVerseString(), c.key) << c.level;
        EXPECT_EQ(stage.GetLastLevelVerseSection(), c.lastSection) << c.level;
        EXPECT_EQ(stage.GetLastLevelVerseLevel(), c.lastLevel) << c.level;
        EXPECT_EQ(stage.IsLastLevel(), c.isLast) << c.level;
    }
    stage.SetLevel(1);
    logs.Clear();
    // Level 1 has no level before it; both calls fall back to 1 and log a message.
    EXPECT_EQ(stage.GetLastLevelVerseLevel(), 1);
    EXPECT_EQ(stage.GetLastLevelVerseSection(), 1);
    EXPECT_TRUE(logs.Contains("[StageData] GetLastVerseLevel"));
    EXPECT_TRUE(logs.Contains("[StageData] GetLastLevelVerseSection"));
}

}  // namespace
}  // namespace game::testing
