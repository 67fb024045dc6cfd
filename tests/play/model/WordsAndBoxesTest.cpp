/*
 * Checks the answer grid: how words and their letter boxes are built, hinted, found, restored and
 * reused, plus the small records saved or reported with them. GridData.Init makes one word for
 * each distinct answer and one box for each of its letters. SetFind on a word passes through its
 * boxes before the word itself and pays rewards through FindRewards, which the fixture implements
 * with counters. Init may be called again on the same grid, which parks the old objects and takes
 * them up again.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "core/D.h"
#include "core/ReferencePool.h"
#include "core/store/RestoreWordData.h"
#include "engine/base/Log.h"
#include "play/main/GridData.h"
#include "play/main/MainPlayDefine.h"
#include "play/model/AnswerFinishInfo.h"
#include "play/model/ExtraData.h"

namespace game {
namespace {

class WordsAndBoxesTest : public ::testing::Test, public FindRewards {
protected:
    void SetUp() override {
        D::IsDebug = true;
        // The grid reports coins and chrysalises to this object, so it is set before a test builds
        // words.
        grid.Rewards = this;
    }
    void PayBonusCoins(int n) override { coins += n; }
    void CollectChrysalis() override { ++chrysalis; }
    // Null when the text is not an answer of the level.
    WordData* Word(const std::string& text) { return grid.GetWordDataDic().Find(text); }

    GridData grid;
    int chrysalis = 0;
    int coins = 0;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(WordsAndBoxesTest, BoxesKnowTheirWordAndLetter) {
    grid.Init({"GRACE", "HOPE", "LOVE"}, {});
    WordData* love = Word("LOVE");
    ASSERT_TRUE(love);
    ASSERT_EQ(love->BoxList.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        const BaseData* box = love->BoxList[size_t(j)];
        // Pos is the word's place in the level, then the letter's place in the word; LOVE is word
        // 2, so its box ids run from 2 * 100 + 0 to 203.
        EXPECT_EQ(box->Pos, std::make_pair(2, j));
        EXPECT_EQ(box->PosX(), 2);
        EXPECT_EQ(box->PosY(), j);
        EXPECT_EQ(box->GetPosId(), 200 + j);
        EXPECT_EQ(box->Letter, char16_t(u"LOVE"[j]));
    }
    EXPECT_EQ(grid.GetWordStringOrder(), (std::vector<std::string>{"GRACE", "HOPE", "LOVE"}));
}

TEST_F(WordsAndBoxesTest, BonusWordShowsCoinsAndPaysOnce) {
    grid.Init({"LOVE", "HOPE"}, {"LOVE", "FAITH"});
    WordData* love = Word("LOVE");
    EXPECT_TRUE(love->IsBonus());
    EXPECT_EQ(love->WordType, WordType::Bonus);
    // The first letter stays visible and the other three places show a coin space.
    EXPECT_EQ(love->ShowWord, "L" + Repeat(MainPlayDefine::BonusSpace, 3));
    EXPECT_EQ(MainPlayDefine::BonusSpace, "<space=0.97em>");
    // A bonus word that is not an answer changes nothing.
    EXPECT_FALSE(Word("HOPE")->IsBonus());
    EXPECT_EQ(Word("FAITH"), nullptr);

    love->SetFind(true, 1, false);
    // Four letters pay three coins, as many as there are coin spaces in ShowWord.
    EXPECT_EQ(coins, 3);
    // The word is already found, so a second find adds nothing.
    love->SetFind(true, 1, false);
    EXPECT_EQ(coins, 3);

    // Replaying the find of a saved level pays nothing.
    grid.Init({"LOVE"}, {"LOVE"});
    // The last argument marks a replay: the word becomes found, but the coin count stays at 3.
    Word("LOVE")->SetFind(true, 1, true);
    EXPECT_EQ(coins, 3);
    EXPECT_TRUE(Word("LOVE")->IsFind);
}

TEST_F(WordsAndBoxesTest, ChrysalisWordShowsItsChrysalisAndCollectsOnce) {
    grid.Init({"GRACE"}, {});
    WordData* grace = Word("GRACE");
    grace->InitChrysalis(true);
    EXPECT_TRUE(grace->IsChrysalis());
    // Only the last letter gives way to the chrysalis, and the last box carries the mark.
    EXPECT_EQ(grace->ShowWord, "GRAC" + MainPlayDefine::ChrysalisSpace);
    EXPECT_EQ(MainPlayDefine::ChrysalisSpace, "<space=0.7em>");
    EXPECT_TRUE(static_cast<BoxData*>(grace->BoxList.back())->IsChrysalis());

    grace->SetFind(true, 2, false);
    EXPECT_EQ(chrysalis, 1);
    grace->SetFind(true, 2, false);
    EXPECT_EQ(chrysalis, 1);
    // Once found, the word shows its last letter again.
    EXPECT_EQ(grace->ShowWord, "GRACE");

    grid.Init({"GRACE"}, {});
    Word("GRACE")->InitChrysalis(true);
    Word("GRACE")->SetFind(true, 2, true);
    EXPECT_EQ(chrysalis, 1);
}

TEST_F(WordsAndBoxesTest, ChrysalisResetGivesAPlainAnswer) {
    grid.Init({"GRACE"}, {});
    WordData* grace = Word("GRACE");
    grace->InitChrysalis(true);
    // Taking the mark off must undo both the word and its boxes, or a box would go on reporting an
    // item.
    grace->InitChrysalis(false);
    EXPECT_EQ(grace->WordType, WordType::Answer);
    EXPECT_TRUE(grace->IsEmpty());
    EXPECT_EQ(grace->ShowWord, "GRACE");
    for (const BaseData* box : grace->BoxList) EXPECT_TRUE(box->IsEmpty());
}

TEST_F(WordsAndBoxesTest, FindingAHintedWord) {
    grid.Init({"PEACE"}, {});
    WordData* peace = Word("PEACE");
    peace->SetHint(true, 3);
    peace->SetFind(true, 5, false);
    EXPECT_FALSE(peace->IsHint);
    EXPECT_TRUE(peace->IsFind);
    // The colour of the find, 5, replaces the hint colour 3.
    EXPECT_EQ(peace->ColorIndex, 5);
    EXPECT_EQ(peace->ShowWord, peace->Word);
    for (const BaseData* box : peace->BoxList) {
        EXPECT_TRUE(box->IsFind);
        EXPECT_EQ(box->FindWord, "PEACE");
    }
}

// Records what each step of the chain saw.
struct ChainBox : BaseData {
    std::vector<std::string>* log = nullptr;
    // Lets a box look at its word's flag while the box's own hook runs.
    const BaseWordData* word = nullptr;
    void DoBeforeFind(bool) override {
        log->push_back(std::string("box before, word found ") + (word->IsFind ? "yes" : "no"));
    }
    void DoAfterFind() override { log->push_back("box after"); }
};
// Logs its own flag, so the order of the hooks and the moment the word becomes found can both be
// read from one list.
struct ChainWord : BaseWordData {
    std::vector<std::string>* log = nullptr;
    void DoBeforeFind(bool) override { log->push_back(std::string("word before, found ") + (IsFind ? "yes" : "no")); }
    void DoAfterFind() override { log->push_back("word after"); }
};

TEST_F(WordsAndBoxesTest, FindChainRunsBoxesFirstThenTheWord) {
    std::vector<std::string> log;
    ChainBox a, b;
    ChainWord word;
    word.log = &log;
    a.log = b.log = &log;
    a.word = b.word = &word;
    a.Init(0, 0, u'A');
    b.Init(0, 1, u'B');
    word.Init({&a, &b}, "AB");
    word.SetFind(true, 1, false);
    // Each box runs both hooks before the next box starts. The word still counts as not found in
    // all the box hooks and in its own first hook, so code there can tell that the find is not
    // complete yet.
    EXPECT_EQ(log, (std::vector<std::string>{"box before, word found no", "box after", "box before, word found no",
                                             "box after", "word before, found no", "word after"}));
}

TEST_F(WordsAndBoxesTest, ShowLetterAndWidthOfEachKindOfBox) {
    // Gives the underscore a width of its own, so the result tells which character was measured.
    auto rate = [](char16_t c) { return c == u'_' ? 0.5f : 0.6f; };
    BoxData box;
    box.Init(0, 0, u'W');
    EXPECT_EQ(box.GetShowLetter(), "W");
    EXPECT_FLOAT_EQ(box.GetItemRate(rate), 0.6f);
    box.SetIsUnderline(true);
    EXPECT_EQ(box.GetShowLetter(), "_");
    EXPECT_FLOAT_EQ(box.GetItemRate(rate), 0.5f);
    // IsUnderline is still on here, yet the underline item brings the letter back and takes no
    // width.
    box.UpdateItemType(CollectItemType::Underline);
    EXPECT_EQ(box.GetShowLetter(), "W");
    EXPECT_FLOAT_EQ(box.GetItemRate(rate), 0.0f);
    box.InitBonus();
    EXPECT_EQ(box.GetShowLetter(), MainPlayDefine::BonusSpace);
    // The callback would answer 9, so 0.97 shows that a bonus box does not ask it; the value
    // matches the width in BonusSpace.
    EXPECT_FLOAT_EQ(box.GetItemRate([](char16_t) { return 9.0f; }), 0.97f);
    box.InitChrysalis(true);
    EXPECT_EQ(box.GetShowLetter(), MainPlayDefine::ChrysalisSpace);
    EXPECT_FLOAT_EQ(box.GetItemRate(rate), 0.7f);
    box.UpdateLetter(u'É');
    // Both the chrysalis and the underline have to be off before the new letter shows, now as
    // UTF-8 text.
    box.InitChrysalis(false);
    box.SetIsUnderline(false);
    EXPECT_EQ(box.GetShowLetter(), "É");
}

TEST_F(WordsAndBoxesTest, RestoreWithoutAWordKeepsTheFindWord) {
    BoxData box;
    box.Init(0, 0, u'A');
    box.SetFind(true, "AMEN", false);
    // An empty word in a replay must not wipe the word already stored; only the unfind below
    // clears it.
    box.SetFind(true, "", true);
    EXPECT_EQ(box.FindWord, "AMEN");
    box.SetFind(false, "", false);
    EXPECT_EQ(box.FindWord, "");
    EXPECT_FALSE(box.IsFind);
}

TEST_F(WordsAndBoxesTest, UnhintedUnfoundWordsInLevelOrder) {
    grid.Init({"ONE", "TWO", "THREE", "FOUR", "FIVE"}, {});
    Word("ONE")->SetFind(true, 1, false);
    Word("FOUR")->SetFind(true, 1, false);
    Word("TWO")->SetHint(true, 2);
    EXPECT_EQ(grid.GetNoHintNoFindWordString(), (std::vector<std::string>{"THREE", "FIVE"}));
    // The list starts with a word that is already found. It stays in front afterwards, so the call
    // appends and does not clear what the caller passed.
    std::vector<WordData*> list{Word("ONE")};
    grid.GetNoHintNoFindWordData(list);
    EXPECT_EQ(list, (std::vector<WordData*>{Word("ONE"), Word("THREE"), Word("FIVE")}));
}

TEST_F(WordsAndBoxesTest, MapEnumeratesInLevelOrder) {
    std::vector<std::string> answers;
    // 101 is prime, so the 40 numbers are distinct, and they jump about: 0, 37, 74, 10. Sorted
    // order would therefore differ from level order.
    for (int i = 0; i < 40; ++i) answers.push_back("W" + std::to_string((i * 37) % 101));
    grid.Init(answers, {});
    std::vector<std::string> seen;
    for (const WordData* w : grid.GetWordDataDic()) seen.push_back(w->Word);
    EXPECT_EQ(seen, answers);
}

TEST_F(WordsAndBoxesTest, RepeatedAnswerIsSkippedNotFatal) {
    engine::LogCapture log;
    grid.Init({"LAMB", "DOVE", "LAMB"}, {});
    EXPECT_TRUE(log.Contains("[GridData]"));
    EXPECT_EQ(grid.GetWordStringOrder(), (std::vector<std::string>{"LAMB", "DOVE"}));
    EXPECT_EQ(grid.GetWordDataDic().size(), 2u);
    // DOVE keeps row 1; the skipped repeat leaves no word of its own.
    EXPECT_EQ(Word("DOVE")->BoxList[0]->PosX(), 1);
}

TEST_F(WordsAndBoxesTest, BoxesAndWordsGoBackToThePoolAndComeBackFresh) {
    grid.Init({"SEED"}, {"SEED"});
    WordData* seed = Word("SEED");
    // Changes hint, letter ids, find state and underline away from their defaults, so that
    // anything not cleared on reuse would show up below.
    seed->SetHint(true, 4);
    seed->UpdateLetterIdList({1, 2, 3, 4});
    seed->SetFind(true, 4, false);
    seed->BoxList[0]->SetIsUnderline(true);
    // Copied now because the same word object comes back for WHEAT, and its BoxList then holds the
    // new boxes.
    std::vector<BaseData*> boxes = seed->BoxList;

    grid.Init({"WHEAT"}, {});
    WordData* wheat = Word("WHEAT");
    // Last parked, first reused: the word object comes back, cleared.
    EXPECT_EQ(wheat, seed);
    EXPECT_FALSE(wheat->IsFind);
    EXPECT_FALSE(wheat->IsHint);
    EXPECT_TRUE(wheat->LetterIdList.empty());
    EXPECT_EQ(wheat->WordType, WordType::Answer);
    EXPECT_EQ(wheat->ShowWord, "WHEAT");
    for (size_t j = 0; j < wheat->BoxList.size(); ++j) {
        const BaseData* box = wheat->BoxList[j];
        EXPECT_EQ(box->Letter, char16_t(u"WHEAT"[j]));
        EXPECT_EQ(box->Pos, std::make_pair(0, int(j)));
        EXPECT_FALSE(box->IsFind);
        EXPECT_EQ(box->FindWord, "");
        EXPECT_EQ(box->ItemType, CollectItemType::None);
        EXPECT_FALSE(box->IsUnderline);
    }
    int reused = 0;
    for (BaseData* b : wheat->BoxList) reused += std::find(boxes.begin(), boxes.end(), b) != boxes.end();
    // SEED parked four boxes and WHEAT needs five, so all four return and one more comes from
    // elsewhere.
    EXPECT_EQ(reused, 4);
}

TEST_F(WordsAndBoxesTest, EmptyOrMissingListsBuildNothing) {
    // Null lists are accepted just like empty ones.
    grid.Init(nullptr, nullptr);
    EXPECT_TRUE(grid.GetWordDataDic().empty());
    grid.Init({}, {});
    EXPECT_TRUE(grid.GetWordStringOrder().empty());
}

TEST(AnswerFinishInfoTest, EventText) {
    struct Case {
        AnswerFinishInfo info;
        std::optional<AnswerFinishInfo> previous;
        std::string expected;
    };
    // The text is the first number padded to three digits, the time since the previous record in
    // three digits, then two single characters. In the first row 50 - 40 gives 010, and without a
    // previous record the full 050 is used. In the third row 4990 is capped at 999, while 1234
    // keeps its four digits. Small counts become 0 for zero and a, b and so on from one; 26 is z,
    // and 40 stays at z.
    const Case cases[] = {
        {{7, 50, 2, 0}, AnswerFinishInfo{0, 40, 0, 0}, "007010b0"},
        {{7, 50, 2, 0}, std::nullopt, "007050b0"},
        {{1234, 5000, 1, 3}, AnswerFinishInfo{0, 10, 0, 1}, "1234999ab"},
        {{3, 8, 40, 0}, AnswerFinishInfo{0, 8, 0, 0}, "003000z0"},
        {{3, 8, 26, 0}, AnswerFinishInfo{0, 8, 0, 0}, "003000z0"},
    };
    for (const auto& c : cases) {
        // Starts with a character already in place to show that the text is appended.
        std::string text = "x";
        c.info.ToEventString(text, c.previous ? &*c.previous : nullptr);
        EXPECT_EQ(text, "x" + c.expected);
    }
}

TEST(AnswerFinishInfoTest, PoolHandsRecordsBack) {
    auto a = AnswerFinishInfo::Dequeue();
    ASSERT_TRUE(a);
    // Kept only to compare addresses later, since Enqueue takes over ownership.
    AnswerFinishInfo* raw = a.get();
    // The pool is shared by the whole program, so counts are compared with this starting value and
    // not with zero.
    const size_t before = AnswerFinishInfo::PoolCount();
    AnswerFinishInfo::Enqueue(std::move(a));
    // A null record is ignored: the count below rises by one, not two.
    AnswerFinishInfo::Enqueue(nullptr);
    EXPECT_EQ(AnswerFinishInfo::PoolCount(), before + 1);
    auto again = AnswerFinishInfo::Dequeue();
    EXPECT_EQ(AnswerFinishInfo::PoolCount(), before);
    // Only a pool that was empty before is sure to hand back this very record.
    if (before == 0) {
        EXPECT_EQ(again.get(), raw);
    }
}

TEST(SavedRecordsTest, ExtraDataAndJson) {
    ExtraData extra;
    extra.Init("ARK");
    extra.SetFind(true);
    extra.Cleanup();
    EXPECT_EQ(extra.Word, "");
    EXPECT_FALSE(extra.IsFind);

    engine::Json json = RestoreWordData{"DOVE", 7};
    // The keys come out in alphabetical order, not in the order of the fields.
    EXPECT_EQ(json.dump(), R"({"ColorIndex":7,"Word":"DOVE"})");
    auto back = json.get<RestoreWordData>();
    EXPECT_EQ(back.Word, "DOVE");
    EXPECT_EQ(back.ColorIndex, 7);

    engine::Json info = AnswerFinishInfo{1, 2, 3, 4};
    // The fourth value survives the way to JSON and back.
    EXPECT_EQ(info.get<AnswerFinishInfo>().firework, 4);
}

}  // namespace
}  // namespace game
