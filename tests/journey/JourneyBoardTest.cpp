// The journey board: where answers lie, judging under the Crumbs and Initials rules, the crumbs a find
// reveals, the words of the props and the chrysalises, and a resumed board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "journey/JourneyTestEnv.h"

namespace game::testing {
namespace {

using T = SelectBoxResultType;

// Each test runs on a real Crumbs level that SetUp builds and starts, and words are judged as
// plain strings, so no drag or cell is involved. Find carries a word through judgement and
// recording. The tests then read three places that have to agree: the board's words, the saved
// record in RestoreData, and the messages sent. Tests that need another level call Build with an
// altered config, which replaces the board, so word pointers are fetched again through Word.
class JourneyBoardTest : public JourneyTestEnv {
protected:
    void SetUp() override {
        JourneyTestEnv::SetUp();
        MakeJourney(3);
        Journey().NewGame();
        ASSERT_TRUE(Journey().HasLevel());
        // Subscribed after NewGame, so combos holds just the changes that the test's own words
        // cause.
        Messager::Add(MessageCmd::UpdateComboIndex, Action<int>([this](int combo) { combos.push_back(combo); }));
    }
    // Judges and records a word as the journey flow does, without the location check.
    T Find(const std::string& word, int color = 2) {
        Journey::SelectResult r = Journey().DoSelectFinish(word);
        Journey().UpdateSelectResultData(r, color);
        // Copied after the update, so whatever that call writes into the result is kept too.
        last = r;
        return r.SelectType;
    }
    // Swaps the Crumbs board from SetUp for an Initials one; words found before this call belong
    // to the old board.
    void Initials() { Build(SingleJourneyConfig::FromInitials(InitialsRecord(0, 0))); }
    // Takes a snapshot by value of what the player sees, with hidden letters as underscores. Being
    // a sorted map, it compares equal whatever order the board keeps its words in.
    std::map<std::string, std::string> Shown() {
        std::map<std::string, std::string> shown;
        for (const JourneyWordData* w : Journey().GridData.GetWordDataDic()) shown[w->Word] = w->ShowWord;
        return shown;
    }

    // Result of the latest Find, for tests that need more than the judgement type.
    Journey::SelectResult last;
    // Values carried by UpdateComboIndex messages, in order of arrival.
    std::vector<int> combos;
};

TEST_F(JourneyBoardTest, AnswersLieWhereTheSearchFindsThemFirstAndStartHidden) {
    // Cell ids are row * 100 + column, so 0, 100, 200 runs down column 0. CAT also lies along row
    // 0 as 0, 1, 2, which makes the search order visible here.
    EXPECT_EQ(Word("CAT")->LetterIdList, (std::vector<int>{0, 100, 200})) << "down the first column comes first";
    EXPECT_EQ(Word("ART")->LetterIdList, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(Word("TEA")->LetterIdList, (std::vector<int>{200, 201, 202}));
    EXPECT_EQ(Word("DOG")->LetterIdList, (std::vector<int>{300, 301, 302}));
    EXPECT_EQ(Shown(),
              (std::map<std::string, std::string>{{"CAT", "C__"}, {"ART", "A__"}, {"TEA", "T__"}, {"DOG", "DOG"}}));
    // Two orders exist side by side: this one is alphabetical, while GetShowWord keeps the order
    // of the answer list. Saved ids depend on the latter.
    EXPECT_EQ(Journey().GridData.GetWordStringOrder(), (std::vector<std::string>{"ART", "CAT", "DOG", "TEA"}));
    EXPECT_EQ(Journey().GetShowWord(), (std::vector<std::string>{"CAT", "ART", "TEA", "DOG"}));
    EXPECT_EQ(Journey().GetWordTip(), "");

    // A word that lies nowhere keeps no cells, and the level stays playable.
    SingleJourneyConfig c = SingleJourneyConfig::FromCrumbs(CrumbsRecord(0, 0));
    c.answers.push_back("ZOO");
    // Raised together with the answer list, so that all five words are required.
    c.count = 5;
    Build(c);
    EXPECT_TRUE(Word("ZOO")->LetterIdList.empty());
    // Find skips the location check, which is why a word without cells can still be judged an
    // answer.
    EXPECT_EQ(Find("ZOO"), T::Answer);
}

TEST_F(JourneyBoardTest, CrumbsJudging) {
    // The field wrong is the running total after the step, not what the step adds.
    struct Step {
        const char* word;
        T type;
        int wrong;
    };
    // The steps share one board and their order matters: the second CAT is a repeat because the
    // first was recorded. Repeats of answers or extras and unknown words each add one to the
    // total, giving 3 after XZV. A new extra word, a single letter and an empty string add
    // nothing.
    for (const Step& s : {Step{"CAT", T::Answer, 0}, Step{"CAT", T::RepeatAnswer, 1}, Step{"CATS", T::Extra, 1},
                          Step{"CATS", T::RepeatExtra, 2}, Step{"XZV", T::Error, 3}, Step{"C", T::None, 3},
                          Step{"", T::None, 3}, Step{"AT", T::Extra, 3}, Step{"TEA", T::Answer, 3}}) {
        SCOPED_TRACE(s.word);
        EXPECT_EQ(Find(s.word), s.type);
        EXPECT_EQ(Journey().RestoreData().WrongCount, s.wrong);
    }
    EXPECT_EQ(Journey().RestoreData().ExtraProgress, (std::vector<std::string>{"CATS", "AT"}));
    // Answers and extra words are mixed here in the order they were found, whereas ShowOrder below
    // holds the answers alone.
    EXPECT_EQ(Journey().GetFinishWord(), (std::vector<std::string>{"CAT", "CATS", "AT", "TEA"}));
    EXPECT_EQ(Journey().RestoreData().ShowOrder, (std::vector<std::string>{"CAT", "TEA"}));
    // Four answers less CAT and TEA; the two extra words do not lower the number.
    EXPECT_EQ(Journey().CurRemainAnswers(), 2);
    EXPECT_FALSE(Journey().CheckGameEnd());
    EXPECT_EQ(Find("ART"), T::Answer);
    EXPECT_EQ(Find("DOG"), T::Answer);
    EXPECT_TRUE(Journey().CheckGameEnd());
}

// The combo index starts at -1, so one good word makes it 0 and the second makes it 1. Extra words
// extend the run just as answers do.
TEST_F(JourneyBoardTest, CombosAndCountersOfEachJudgement) {
    Find("CAT");
    Find("CATS");
    EXPECT_EQ(Journey().ComboIndex(), 1);
    const auto before = Journey().RestoreData().WrongCount;
    Find("A");  // one letter: nothing at all
    EXPECT_EQ(Journey().ComboIndex(), 1);
    EXPECT_EQ(Journey().RestoreData().WrongCount, before);
    Find("CAT");  // a repeat is wrong but keeps the run
    EXPECT_EQ(Journey().ComboIndex(), 1);
    EXPECT_EQ(Journey().RestoreData().WrongCount, before + 1);
    // Growing the run sent no message, nor did the repeat; the first one comes when the run
    // breaks.
    EXPECT_TRUE(combos.empty());
    Find("QQ");
    EXPECT_EQ(Journey().ComboIndex(), -1);
    EXPECT_EQ(combos, (std::vector<int>{-1}));
    // The index reached 1, which is a run of two words, and the maximum outlives the break.
    EXPECT_EQ(Journey().RestoreData().MaxComboCount, 2);
    EXPECT_EQ(Journey().ComboCountSinceLastPuppyFeedback, 5);
}

TEST_F(JourneyBoardTest, AFindRevealsTheFirstHiddenMatchingLetterOfEachOfItsLetters) {
    const std::vector<std::vector<std::string>> rows = {{"CAT", "ART"}, {"TEA", "DOG"}};
    // Hands over the words as the view lays them out, row by row, which sets the order in which
    // the look-up for matching letters visits them.
    JourneyHandler::DoUpdateViewOrder(&rows);
    EXPECT_EQ(Find("CAT"), T::Answer);
    // C: no hidden C. A: the A of ART is its shown first letter, so box 2 of TEA. T: box 2 of ART.
    EXPECT_EQ(Journey().RestoreData().CrumbsBoxId, (std::vector<int>{202, 102}));
    ASSERT_EQ(last.crumbs.size(), 2u);
    EXPECT_EQ(last.crumbs[0]->WordData, Word("TEA"));
    EXPECT_EQ(Shown().at("TEA"), "T_A");
    EXPECT_EQ(Shown().at("ART"), "A_T");
    EXPECT_EQ(Shown().at("CAT"), "CAT");
    // The E is still hidden, so the word as a whole still counts as having hidden letters.
    EXPECT_TRUE(Word("TEA")->IsUnderline);
}

TEST_F(JourneyBoardTest, AFindWithNothingToMatchRevealsTwoRandomHiddenLetters) {
    EXPECT_EQ(Find("DOG"), T::Answer);  // DOG starts shown; D, O and G are hidden nowhere
    const auto& ids = Journey().RestoreData().CrumbsBoxId;
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    for (int id : ids) {
        SCOPED_TRACE(id);
        // Splits the id back into its parts: 201 would be word 2, TEA, and letter 1, its E. The
        // picks are random, so the test checks what holds for any pick instead of fixed ids.
        const JourneyWordData* word = Journey().GridData.GetWordDataByIndex(id / 100);
        ASSERT_NE(word, nullptr);
        EXPECT_NE(word->Word, "DOG");
        EXPECT_GT(id % 100, 0) << "first letters are shown already";
        EXPECT_FALSE(word->BoxList[size_t(id % 100)]->IsUnderline);
    }
    int hidden = 0;
    for (const JourneyWordData* w : Journey().GridData.GetWordDataDic())
        for (const BaseData* b : w->BoxList) hidden += b->IsUnderline;
    // CAT, ART and TEA start with two hidden letters each, six in all; the two crumbs leave four.
    EXPECT_EQ(hidden, 6 - 2);
}

TEST_F(JourneyBoardTest, TheTipLineAmongTheRowsIsNoWord) {
    Initials();
    // Taken before the find, because a look-up that creates missing entries would add the tip line
    // to the dictionary as if it were a word.
    const size_t words = Journey().GridData.GetWordDataDic().size();
    const std::vector<std::vector<std::string>> rows = {{"Find 3 more words starting with B", "BAT"}, {"BEE"}};
    JourneyHandler::DoUpdateViewOrder(&rows);
    EXPECT_EQ(Find("BUS"), T::Answer);
    EXPECT_EQ(Journey().GridData.GetWordDataDic().size(), words) << "nothing inserted by the look-up";
    // U and S lie hidden nowhere among the rows' words; B only as shown first letters: two random ones.
    EXPECT_EQ(Journey().RestoreData().CrumbsBoxId.size(), 2u);
}

TEST_F(JourneyBoardTest, InitialsJudgingOnceEnoughWordsAreListed) {
    Initials();
    EXPECT_EQ(Journey().GetShowWord(), std::vector<std::string>{});
    EXPECT_EQ(Find("BAT"), T::Answer);
    EXPECT_EQ(Find("BEE"), T::Answer);
    // The board's word and the saved record keep hints separately, so a hint set by hand has to go
    // into both.
    Word("BUS")->SetHint(true, 4);
    Journey().RestoreData().AddHint({"BUS", 4});
    // Two found words and one hinted word fill the count of three. From here on, an answer that is
    // neither found nor hinted is judged as an extra word.
    EXPECT_TRUE(Journey().IsAllAnswerShow());
    EXPECT_EQ(Find("BOX"), T::Extra) << "an unhinted answer beyond the count is one more word";
    EXPECT_EQ(last.ExtraData, "BOX");
    EXPECT_EQ(Find("BOX"), T::RepeatExtra);
    // BOX is in the answer list but was recorded as an extra, so its own found flag stays off and
    // the repeat is recognised from ExtraProgress.
    EXPECT_FALSE(Word("BOX")->IsFind);
    EXPECT_EQ(Journey().RestoreData().ExtraProgress, (std::vector<std::string>{"BOX"}));
    EXPECT_EQ(Find("BUSY"), T::Extra);
    // Being shown by a hint is not being found: BUS still has to be traced before the level can
    // end.
    EXPECT_FALSE(Journey().CheckGameEnd());
    EXPECT_EQ(Find("BUS"), T::Answer) << "the hinted word is still required";
    EXPECT_TRUE(Journey().CheckGameEnd());
    EXPECT_EQ(Journey().GetShowWord(), (std::vector<std::string>{"BAT", "BEE", "BUS"}));
    // Every unfound answer counts as remaining on an Initials level.
    EXPECT_EQ(Journey().CurRemainAnswers(), 4 + 2 - 5);
}

TEST_F(JourneyBoardTest, AHintOnAnInitialsLevelPicksAmongTheFirstCountUnmarkedAnswers) {
    SingleJourneyConfig c = SingleJourneyConfig::FromInitials(InitialsRecord(0, 0));
    c.answers = {"BA", "BB", "BC", "BD", "BE", "BF", "BG", "BH", "BI", "BJ"};
    c.count = 3;
    std::set<std::string> first, second;
    // Forty seeds make it practically certain that each candidate is drawn at least once, so the
    // set shows the whole pool and not one lucky pick.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Build(c);
        engine::Random random(seed);
        Journey().SetRandom(&random);
        first.insert(*Journey().UpdateHintBoxData());
        // With one hinted, two remain to find: the first two unmarked ones.
        second.insert(*Journey().UpdateHintBoxData());
        // The generator lives for one pass of the loop, so the journey must be given the fixture's
        // own again before it is destroyed.
        Journey().SetRandom(&journeyRandom);
    }
    EXPECT_EQ(first, (std::set<std::string>{"BA", "BB", "BC"}));
    EXPECT_TRUE(std::includes(first.begin(), first.end(), second.begin(), second.end()));
    // The board of the last seed is still in place with two words hinted. One more hint reaches
    // the count of three, and the next has nothing to give although seven answers are unmarked.
    EXPECT_EQ(Journey().RestoreData().HintWord.size(), 2u);
    EXPECT_EQ(Journey().RestoreData().ShowOrder.size(), 2u);
    EXPECT_TRUE(Journey().UpdateHintBoxData().has_value());
    EXPECT_FALSE(Journey().UpdateHintBoxData().has_value()) << "count words marked: nothing left to offer";
}

TEST_F(JourneyBoardTest, AHintShowsTheWholeWordAndColoursItsFirstCell) {
    const int before = Journey().GetHintColorIndex(0);
    EXPECT_EQ(before, -1) << "CAT starts on cell 0 but is not hinted";
    SingleJourneyConfig c = SingleJourneyConfig::FromCrumbs(CrumbsRecord(0, 0));
    // With a single answer the random pick has one possible outcome.
    c.answers = {"CAT"};
    c.count = 1;
    Build(c);
    const auto hinted = Journey().UpdateHintBoxData();
    ASSERT_EQ(hinted, std::optional<std::string>("CAT"));
    EXPECT_EQ(Shown().at("CAT"), "CAT");
    EXPECT_FALSE(Word("CAT")->IsUnderline);
    EXPECT_EQ(Journey().GetHintColorIndex(0), Word("CAT")->ColorIndex);
    EXPECT_GT(Word("CAT")->ColorIndex, 0);
    // Cell 100 also belongs to CAT, but the colour is reported for the word's starting cell alone.
    EXPECT_EQ(Journey().GetHintColorIndex(100), -1);
}

TEST_F(JourneyBoardTest, AFireworkMarksUpToFourWordsEachInItsOwnColour) {
    SingleJourneyConfig c = SingleJourneyConfig::FromCrumbs(CrumbsRecord(0, 0));
    c.answers = {"BA", "BB", "BC", "BD", "BE", "BF"};
    c.count = 6;
    c.crumbs.clear();
    Build(c);
    // Six unmarked words: the first firework marks four, the second the remaining two, the third
    // none.
    const auto words = Journey().UpdateFireworkWord();
    EXPECT_EQ(words.size(), 4u);
    std::set<int> colours;
    for (const auto& w : words) {
        EXPECT_TRUE(Word(w)->IsHint);
        colours.insert(Word(w)->ColorIndex);
    }
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(Journey().RestoreData().HintWord.size(), 4u);
    // Two left: both marked.
    EXPECT_EQ(Journey().UpdateFireworkWord().size(), 2u);
    EXPECT_TRUE(Journey().UpdateFireworkWord().empty());

    c.answers = {"BA", "BB", "BC"};
    c.count = 3;
    Build(c);
    // With fewer than four words there is nothing to draw, so they come back in list order.
    EXPECT_EQ(Journey().UpdateFireworkWord(), (std::vector<std::string>{"BA", "BB", "BC"}));
}

TEST_F(JourneyBoardTest, PropsAndChrysalisWords) {
    Journey().UpdatePropsRecord(PropsType::Hint);
    Journey().UpdatePropsRecord(PropsType::Shuffle);
    Journey().UpdatePropsRecord(PropsType::Shuffle);
    Journey().UpdatePropsRecord(PropsType::Firework);
    // A coin is no counted prop, so the three counters below must not move for it.
    Journey().UpdatePropsRecord(PropsType::Coin);
    const auto& r = Journey().RestoreData();
    EXPECT_EQ(std::tuple(r.HintCount, r.RefreshCount, r.FireworkCount), std::tuple(1, 2, 1));
    // All answers come first, in list order, followed by the extra words.
    EXPECT_EQ(Journey().GetAllWords(), (std::vector<std::string>{"CAT", "ART", "TEA", "DOG", "CATS", "ARTY", "AT"}));

    Find("CAT");
    EXPECT_TRUE(Journey().GetRandomList(0).empty());
    const auto two = Journey().GetRandomList(2);
    ASSERT_EQ(two.size(), 2u);
    for (const auto* w : two) EXPECT_NE(w->Word, "CAT");
    // Asking for more than there is gives what is left: four answers less the found CAT.
    EXPECT_EQ(Journey().GetRandomList(9).size(), 3u);
    two[0]->InitChrysalis(true);
    EXPECT_TRUE(two[0]->IsChrysalis());
    // The chrysalis sits on the word's last letter, and clearing the word has to clear that box as
    // well.
    EXPECT_TRUE(two[0]->Box(two[0]->BoxList.size() - 1)->IsChrysalis());
    EXPECT_EQ(Journey().GetRandomList(9).size(), 2u) << "a chrysalis word is no plain answer";
    two[0]->InitChrysalis(false);
    EXPECT_FALSE(two[0]->Box(two[0]->BoxList.size() - 1)->IsChrysalis());
}

TEST_F(JourneyBoardTest, AResumedBoardShowsWhatTheLeftOneShowed) {
    // CAT ART TEA DOG is not in alphabetical order: the saved letter ids name answer-list positions.
    Find("CAT", 3);
    Find("ART", 4);
    ASSERT_TRUE(Journey().UpdateHintBoxData());
    Find("CATS");
    const auto before = Shown();
    // A copy, not a reference: resuming works on the same record, and a reference would compare it
    // with itself.
    const auto ids = Journey().RestoreData().CrumbsBoxId;
    // Guards the comparison below, which would prove little if no letter had been revealed.
    ASSERT_FALSE(ids.empty());

    Journey().UpdateRestore();
    ASSERT_TRUE(Journey().IsRestore);
    Journey().RestoreGame();
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(Word("CAT")->IsFind);
    EXPECT_EQ(Word("ART")->ColorIndex, 4);
    EXPECT_EQ(Journey().GetFinishWord(), (std::vector<std::string>{"CAT", "ART", "CATS"}));
    EXPECT_EQ(Journey().RestoreData().CrumbsBoxId, ids);
    // The three good words before leaving had built a run, but a resumed level starts without one.
    EXPECT_EQ(Journey().ComboIndex(), -1);
    EXPECT_EQ(Find("CAT"), T::RepeatAnswer);
}

TEST_F(JourneyBoardTest, ASavedRecordThatDoesNotFitTheBoardIsSkippedPieceByPiece) {
    auto& r = Journey().RestoreData();
    r.AddAnswer({"CAT", 1});
    r.AddAnswer({"CAT", 1});    // a repeat
    r.AddAnswer({"HORSE", 1});  // no answer of this level
    r.AddHint({"MOUSE", 2});
    // Answer 1 has no letter 3, so 103 is out of range, as is 250 for answer 2. Id 1 is the A of
    // the found CAT and 302 the G of DOG. That leaves 201, the E of TEA.
    r.CrumbsBoxId = {-5, 9999, 250, 103, 1, 302, 201};  // bad ids; a found word's letter; DOG is shown already
    logs.Clear();
    Journey().RestoreGame();
    EXPECT_TRUE(logs.Contains("[CrossDataMgr] GameRestore AnswerProgress Not Exist"));
    // The repeat of CAT and the unknown HORSE are dropped from the record itself, so later counts
    // of found answers are not inflated.
    ASSERT_EQ(r.AnswerProgress.size(), 1u) << "what the board could not take is not counted";
    EXPECT_FALSE(Journey().IsAllAnswerFind());
    EXPECT_EQ(Shown().at("TEA"), "TE_") << "only 201 applied";
    EXPECT_EQ(Shown().at("ART"), "A__");
    EXPECT_EQ(Journey().GetFinishWord(), (std::vector<std::string>{"CAT"}));
}

}  // namespace
}  // namespace game::testing
