// The journey answer area's layout on words of chosen widths: the rows and letter size of a Crumbs level,
// the tip line and the rows under it on an Initials level, and the crumb's blank in the row text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "journey/JourneyBoxData.h"
#include "journey/JourneyWordData.h"
#include "journey/pages/JourneyPlayPage.h"
#include "journey/views/JourneyPlayWordView.h"
#include "journey/views/JourneyTipView.h"

namespace game {
namespace {

// The page's layout with the measuring replaced: each word (and the tip) is as wide as the table says and a
// line of text `hr` letter sizes high.
class MeasuredJourneyPage : public JourneyPlayPage {
    ENGINE_COMPONENT(MeasuredJourneyPage)
public:
    std::map<std::string, float> rates;
    float hr = 1.2f;
    void Area(engine::RectTransform* area) { SetAnswerArea(area); }
    void Tip(const std::string& tip) { SetTipWord(tip); }
    float twoLineRate = 0;  // the tip's wider line when broken in two; 0: it has no blank
    float GetWordRate(const std::string& word) override { return rates.count(word) ? rates[word] : 0; }
    float GetTipRate(int lines) override { return lines <= 1 ? GetWordRate(TipWord()) : twoLineRate; }
    float GetHighRate() override { return hr; }
};

using Rows = std::vector<std::vector<std::string>>;

class JourneyAnswerLayout : public ::testing::Test {
protected:
    void SetUp() override {
        player.MakeCurrent();
        engine::Node* canvas = engine::UISystem::Of(player).CreateStandardScene();
        area = canvas->CreateChild("WordGroup")->AddComponent<engine::RectTransform>();
        page = canvas->CreateChild("Page")->AddComponent<MeasuredJourneyPage>();
        page->Area(area);
    }
    void TearDown() override {
        page->GetNode()->Destroy();
        player.RunFrame(1.0f / 60);
    }
    engine::Player player;
    engine::RectTransform* area = nullptr;
    MeasuredJourneyPage* page = nullptr;
};

TEST_F(JourneyAnswerLayout, ACrumbsLevelTakesTheFewestRowsOfTheLargestLetterUpToEightyFour) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, float>> words;  // in the order they are laid out
        engine::Vec2 size;
        float letter;
        Rows rows;
    } cases[] = {
        // Placed in this order on two rows, each word goes to the narrower row: (6, 4) and (5, 4).
        {"narrowest row",
         {{"AAAAAA", 6}, {"BBBBB", 5}, {"CCCC", 4}, {"DDDD", 4}},
         {900, 250},
         900 / (6 + 1.5f + 4),
         {{"AAAAAA", "DDDD"}, {"BBBBB", "CCCC"}}},
        // Seven answers: two and three rows are both held at 84 by the cap; fewer rows win a tie.
        {"a tie of two and three rows",
         {{"AAAAAA", 3}, {"BBBBBB", 3}, {"CCCCC", 2.5f}, {"DDDDD", 2.5f}, {"EEEE", 2}, {"FFFF", 2}, {"GGG", 1.5f}},
         {1400, 600},
         84,
         {{"AAAAAA", "CCCCC", "EEEE", "GGG"}, {"BBBBBB", "DDDDD", "FFFF"}}},
        // Short words in a big area never draw larger than 84.
        {"the cap", {{"AB", 1}, {"CD", 1}}, {1000, 800}, 84, {{"AB", "CD"}}},
        // The height of the rows limits a tall layout: one row of 9 + 1.5 + 9 in 600 wide is 30.8, two rows
        // in 150 high are 150 / (2.2 x 1.2) = 56.8, and beat it.
        {"the height",
         {{"AAAAAAAAA", 9}, {"BBBBBBBBB", 9}},
         {600, 150},
         150 / (2.2f * 1.2f),
         {{"AAAAAAAAA"}, {"BBBBBBBBB"}}},
        // Nothing measurable (words that are no answers) gives the cap, not a size out of a division by zero.
        {"no measure", {{"XYZ", 0}}, {600, 150}, std::min(84.0f, 150 / 1.2f), {{"XYZ"}}},
    };
    for (const Case& c : cases) {
        area->SetSizeDelta(c.size);
        page->rates.clear();
        std::vector<std::string> words;
        for (const auto& [w, rate] : c.words) {
            page->rates[w] = rate;
            words.push_back(w);
        }
        const auto layout = page->FindOptimalLayout(words, 1.5f, 0.2f, 4);
        EXPECT_NEAR(layout.letterSize, c.letter, 0.01f) << c.what;
        EXPECT_EQ(layout.rows, c.rows) << c.what;
        EXPECT_LE(layout.letterSize, 84) << c.what;
    }
}

TEST_F(JourneyAnswerLayout, ALevelWithNothingToShowHasNoRowsAtAFiniteSize) {
    area->SetSizeDelta({900, 300});
    const auto none = page->FindOptimalLayout({}, 1.5f, 0.2f, 4);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_TRUE(std::isfinite(none.letterSize));

    // An Initials level with no listed word: the tip alone, at the largest size that fits.
    page->Tip("Find 3 words starting with S");
    page->rates["Find 3 words starting with S"] = 15;
    const auto tipOnly = page->FindOptimalLayout({}, 1.5f, 0.2f, 4);
    EXPECT_EQ(tipOnly.rows, (Rows{{"Find 3 words starting with S"}}));
    EXPECT_NEAR(tipOnly.letterSize, 60, 0.01f) << "900 / 15, below the cap and the height's 250";

    // A tip that measures nothing still gives a finite size.
    page->rates["Find 3 words starting with S"] = 0;
    const auto unmeasured = page->FindOptimalLayout({"SUN"}, 1.5f, 0.2f, 4);
    EXPECT_TRUE(std::isfinite(unmeasured.letterSize));
    EXPECT_LE(unmeasured.letterSize, 84);
}

TEST_F(JourneyAnswerLayout, RowsUnderTheTipCountTheirGapsAndStayAsWideAsTheTip) {
    area->SetSizeDelta({900, 600});
    const std::string tip = "Find 4 words starting with B";
    page->Tip(tip);
    page->rates = {{tip, 10}, {"BAT", 3}, {"BEAN", 4}, {"BIRD", 4}, {"BUTTERFLY", 9}};
    const auto layout = page->FindOptimalLayout({"BAT", "BEAN", "BIRD", "BUTTERFLY"}, 1.5f, 0.2f, 4);
    // 3 + 1.5 + 4 = 8.5 fits under 10; a third word would need 8.5 + 1.5 + 4 = 14.
    EXPECT_EQ(layout.rows, (Rows{{tip}, {"BAT", "BEAN"}, {"BIRD"}, {"BUTTERFLY"}}));
    for (size_t i = 1; i < layout.rows.size(); ++i)
        EXPECT_LE(page->CalculateRowWidth(layout.rows[i], layout.letterSize, 1.5f * layout.letterSize),
                  area->rect().width + 0.01f)
            << "row " << i;
    // Without the gap 3 + 5.6 = 8.6 would join the row.
    page->rates["BEAN"] = 5.6f;
    const auto wide = page->FindOptimalLayout({"BAT", "BEAN"}, 1.5f, 0.2f, 4);
    EXPECT_EQ(wide.rows, (Rows{{tip}, {"BAT"}, {"BEAN"}})) << "3 + 1.5 + 5.6 is wider than the tip's 10";

    // A listed word wider than the tip draws its row inside the area too.
    page->rates["BUTTERFLY"] = 12;
    const auto widest = page->FindOptimalLayout({"BUTTERFLY"}, 1.5f, 0.2f, 4);
    EXPECT_LE(12 * widest.letterSize, area->rect().width + 0.01f);
}

// A tip takes a second line only when that lets the answers under it draw larger than one line does; its rows
// then stay as wide as the broken tip. hr is 1.2, so n rows in 600 high allow 600 / (1.2 x (n + 0.2 (n - 1))).
TEST_F(JourneyAnswerLayout, ATipBreaksInTwoOnlyWhenOneLineWouldShrinkTheAnswers) {
    const std::string tip = "Find 4 more words starting with C";
    struct Case {
        const char* what;
        engine::Vec2 area;
        float oneLine, twoLines;
        int lines;
        float letter;
        Rows rows;
    } cases[] = {
        // One line: 900 / 30 = 30. Two: 900 / 16 = 56.25 (the four slots' 108.7 do not bind), the rows no
        // wider than 16: 3 + 1.5 + 3 + 1.5 + 4 = 13, and CHEETAH on its own.
        {"a long tip", {900, 600}, 30, 16, 2, 900 / 16.0f, {{tip}, {"CAT", "COW", "CRAB"}, {"CHEETAH"}}},
        // One line is held at 84 by the cap; under a tip 6 wide every word takes a row of its own, and the
        // six slots allow only 600 / (1.2 x 7) = 71.4: the tip keeps its one line.
        {"a tip that fits", {900, 600}, 10, 6, 1, 84, {{tip}, {"CAT", "COW"}, {"CRAB"}, {"CHEETAH"}}},
        // In 150 high the slots bind: one line's three at 150 / (1.2 x 3.4) = 36.8 beat the five of two
        // lines at 150 / (1.2 x 5.8) = 21.6.
        {"a low area", {900, 150}, 20, 11, 1, 150 / (1.2f * 3.4f), {{tip}, {"CAT", "COW", "CRAB"}, {"CHEETAH"}}},
        // Nothing to break at.
        {"one long word", {900, 600}, 30, 0, 1, 30, {{tip}, {"CAT", "COW", "CRAB", "CHEETAH"}}},
    };
    for (const Case& c : cases) {
        area->SetSizeDelta(c.area);
        page->Tip(tip);
        page->rates = {{tip, c.oneLine}, {"CAT", 3}, {"COW", 3}, {"CRAB", 4}, {"CHEETAH", 7}};
        page->twoLineRate = c.twoLines;
        const auto layout = page->FindOptimalLayout({"CAT", "COW", "CRAB", "CHEETAH"}, 1.5f, 0.2f, 4);
        EXPECT_EQ(page->TipLines(), c.lines) << c.what;
        EXPECT_NEAR(layout.letterSize, c.letter, 0.01f) << c.what;
        EXPECT_EQ(layout.rows, c.rows) << c.what;
        EXPECT_LE(page->GetTipRate(c.lines) * layout.letterSize, c.area.x + 0.01f) << c.what;
    }
}

// The tip's break: at the blank that leaves the likest lines, never at an end or inside a run of blanks.
TEST(JourneyTipBreak, TheTwoLinesAreOfALikeLengthAndSplitBetweenWords) {
    const auto chars = [](std::string_view line) { return static_cast<float>(line.size()); };
    struct Case {
        const char* text;
        const char* broken;
    } cases[] = {
        {"Find 2 more words starting with C", "Find 2 more words\nstarting with C"},
        {"Encuentra 2 palabras mas que empiecen por C", "Encuentra 2 palabras\nmas que empiecen por C"},
        {"one two", "one\ntwo"},
        {"a  b", "a\nb"},
        {" lead  and ", " lead\nand "},
        {"Word", "Word"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(JourneyTipView::BreakInTwo(c.text, chars), c.broken) << c.text;
}

TEST(JourneyCrumbFlights, EachCrumbTakesTheNextMatchingLetterOfTheFoundWordLeftToRight) {
    struct Case {
        const char* what;
        std::u16string found;
        std::vector<char16_t> crumbs;
        std::vector<bool> shown;
        std::vector<int> sources;
    } cases[] = {
        {"equal crumbs take different letters", u"TREE", {u'E', u'E'}, {true, true}, {2, 3}},
        {"in the found word's order", u"STARS", {u'S', u'T', u'S'}, {true, true, true}, {0, 1, 4}},
        {"a crumb with no letter left flies nothing; later ones search on",
         u"SEAL",
         {u'E', u'E', u'L'},
         {true, true, true},
         {1, -1, 3}},
        {"a crumb of a word without a row flies nothing and takes no letter",
         u"TREE",
         {u'E', u'E'},
         {false, true},
         {-1, 2}},
        {"no crumbs", u"CAT", {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JourneyPlayPage::CrumbSources(c.found, c.crumbs, c.shown), c.sources) << c.what;
}

TEST(JourneyCrumbFlights, SixLettersArriveLongFiveShort) {
    EXPECT_EQ(JourneyPlayPage::ArrivalEffect(6), PfxType::AnswerArriveLong);
    EXPECT_EQ(JourneyPlayPage::ArrivalEffect(5), PfxType::AnswerArriveShort);
    EXPECT_EQ(JourneyPlayPage::ArrivalEffect(3), PfxType::AnswerArriveShort);
}

TEST(JourneyRowText, AFadingCrumbIsABlankWrittenWithAPointInEveryLanguage) {
    JourneyBoxData boxes[4];
    const char16_t letters[] = u"SEAL";
    std::vector<BaseData*> list;
    for (int i = 0; i < 4; ++i) {
        boxes[i].Init(0, i, letters[i]);
        list.push_back(&boxes[i]);
    }
    JourneyWordData word;
    word.Init(list, "SEAL");
    const auto rate = [](char16_t c) { return c == u'A' ? 0.5f : 0.25f; };
    // A language whose decimal mark is a comma.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::string text = JourneyPlayWordView::FadingText(word, {2}, rate);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "S_<space=0.5em>_");
    word.Cleanup();
}

}  // namespace
}  // namespace game
