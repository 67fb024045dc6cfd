#include <gtest/gtest.h>

#include <algorithm>

#include "core/LocaleMgr.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tests/support/LevelSources.h"
#include "tools/levelgen/WordRules.h"

namespace levelgen {
namespace {

TEST(WordRulesTest, BlockedWordsAndTheirFormsAreNeverAnswersOrExtras) {
    const WordRules& r = test::ShippedRules();
    // Words the old boards paid coins for, and inflected forms that exact matching let through.
    for (const char* w : {"COON", "SCAT", "BUTT", "BUTTS", "SUCK", "FECAL", "SADISM", "GROPE", "GROPING", "PEED",
                          "PEES", "FARTS", "FARTED", "RAPING", "BOOBIES", "ASS", "ASSES", "TIT", "TITS"}) {
        EXPECT_FALSE(r.ExtraProblem(w).empty()) << w;
        EXPECT_FALSE(r.AnswerProblem(w).empty()) << w;
    }
    EXPECT_TRUE(r.IsBlockedForm("PEED"));
    // Every word the first blocklist held stays blocked.
    for (const char* w :
         {"ANAL",  "ANUS",  "ARSE",  "ASSHOLE", "BASTARD", "BITCH",   "BOLLOCK", "BONER",  "BOOB",  "BUGGER",
          "CHINK", "CLIT",  "COCK",  "CRAP",    "CUM",     "CUNT",    "DAMN",    "DICK",   "DILDO", "DYKE",
          "FAG",   "FUCK",  "FUK",   "GOOK",    "HOMO",    "HORNY",   "JIZZ",    "KIKE",   "KKK",   "MILF",
          "NAZI",  "NEGRO", "NIGGA", "NIGGER",  "NUDE",    "ORGY",    "PENIS",   "PISS",   "PORN",  "PRICK",
          "PUBE",  "PUSSY", "QUEER", "RAPE",    "RETARD",  "SCROTUM", "SEMEN",   "SEX",    "SHIT",  "SLUT",
          "SMUT",  "SPIC",  "SPUNK", "TITS",    "TITTY",   "TURD",    "TWAT",    "VAGINA", "WANK",  "WHORE"})
        EXPECT_TRUE(r.IsBlockedForm(w)) << w;
    // A plain entry is refused inside an extra too; a short '=' entry only as itself.
    EXPECT_EQ(r.ExtraProblem("BULLSHIT"), "holds a blocked word");
    EXPECT_EQ(r.ExtraProblem("SHITTY"), "blocked");
    EXPECT_EQ(r.ExtraProblem("BUTTON"), "");
    EXPECT_EQ(r.ExtraProblem("GRASS"), "");
    EXPECT_EQ(r.ExtraProblem("BUTTER"), "");
    EXPECT_EQ(r.AnswerProblem("SCATTER"), "");
}

TEST(WordRulesTest, ExtrasAreCommonAmericanWords) {
    const WordRules& r = test::ShippedRules();
    for (const char* w : {"ETA", "TOR", "ELL", "HES", "THO"}) EXPECT_EQ(r.ExtraProblem(w), "obscure") << w;
    for (const char* w : {"PLOUGH", "LORRY", "PETROL", "WHILST", "COLOUR"})
        EXPECT_FALSE(r.ExtraProblem(w).empty()) << w;
    EXPECT_EQ(r.ExtraProblem("COLOR"), "");
    EXPECT_EQ(r.ExtraProblem("PLOW"), "");
    EXPECT_EQ(r.ExtraProblem("ZYZZYVA"), "not a common word");
    EXPECT_TRUE(r.Extras().Contains("GARDEN"));
    EXPECT_FALSE(r.Extras().Contains("ETA"));
}

TEST(WordRulesTest, EveryThemeWordMayBeAnAnswer) {
    const WordRules& r = test::ShippedRules();
    ASSERT_GE(r.Themes().size(), 100u);
    for (const auto& t : r.Themes()) {
        EXPECT_GE(int(t.words.size()), WordRules::MinThemeWords) << t.title;
        for (const auto& w : t.words) {
            EXPECT_EQ(r.AnswerProblem(w), "") << t.title << " " << w;
            EXPECT_FALSE(std::equal(w.begin(), w.end(), w.rbegin())) << w;
        }
    }
    EXPECT_NE(r.AnswerProblem("LEVEL"), "");  // a palindrome reads twice wherever it lies
}

TEST(WordRulesTest, FormsFollowTheSpellingRules) {
    auto has = [](const std::vector<std::string>& forms, const char* w) {
        return std::find(forms.begin(), forms.end(), w) != forms.end();
    };
    const auto rape = WordRules::Forms("RAPE", true);
    EXPECT_TRUE(has(rape, "RAPES") && has(rape, "RAPED") && has(rape, "RAPING"));
    const auto scat = WordRules::Forms("SCAT", true);
    EXPECT_TRUE(has(scat, "SCATTED") && has(scat, "SCATS"));
    EXPECT_FALSE(has(scat, "SCATTER"));  // a '=' entry takes plain inflections only
    const auto crap = WordRules::Forms("CRAPPY", false);
    EXPECT_TRUE(has(crap, "CRAPPIER"));
}

TEST(WordRulesTest, BoardCheckAllowsBlockedWordsOnlyWhollyInsideAnAnswer) {
    const WordRules& r = test::ShippedRules();
    // Row 0 holds the answer GRASS, so ASS lies inside it; row 1 spells ASS in the filler; column 4 reads
    // S, X, ... and nothing else.
    const std::string letters =
        "GRASS"
        "XASSX"
        "XXXXX"
        "XXXXX"
        "XXXXX";
    const BoardLines lines(letters, 5, 5);
    auto issues = r.CheckBoard(lines, 5, 5, {"GRASS"});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, BoardIssue::Kind::Blocked);
    EXPECT_EQ(issues[0].word, "ASS");
    EXPECT_EQ(issues[0].at.y, 1);
    // Two answers that meet to spell a blocked word: TIT starts in PAT and ends in ITEM, inside neither.
    const std::string two =
        "PATITEM"
        "XXXXXXX"
        "XXXXXXX";
    auto cross = r.CheckBoard(BoardLines(two, 3, 7), 3, 7, {"PAT", "ITEM"});
    ASSERT_EQ(cross.size(), 2u);  // read both ways
    EXPECT_EQ(cross[0].word, "TIT");
    EXPECT_EQ(cross[1].word, "TIT");
    EXPECT_FALSE(cross.empty());
}

TEST(WordRulesTest, BoardCheckFindsSecondReadingsOfAnAnswer) {
    const WordRules& r = test::ShippedRules();
    const std::string letters =
        "LAMBX"
        "XXXXX"
        "BMALX"
        "XXXXX"
        "XXXXX";
    auto issues = r.CheckBoard(BoardLines(letters, 5, 5), 5, 5, {"LAMB"});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, BoardIssue::Kind::AnswerRepeats);
    EXPECT_EQ(issues[0].at.y, 2);  // read right to left on row 2
    EXPECT_TRUE(IsBackward(issues[0].at.step));
    EXPECT_TRUE(r.CheckBoard(BoardLines(letters, 5, 5), 5, 5, {"CALF"}).size() == 1);  // missing
}

}  // namespace
}  // namespace levelgen

namespace levelgen {
namespace {

// Every theme's title, which the level files keep in English, has its text in every language's table.
TEST(WordRulesTest, EveryThemeTitleHasATextInEveryLanguage) {
    for (const char* code : {"en-US", "es", "id", "pt", "ru"}) {
        auto text = engine::Files::ReadAll(std::string(WS_DATA_DIR) + "/Local/Locale/" + code + ".json");
        ASSERT_TRUE(text) << code;
        auto table = engine::JsonUtil::ParseBounded(*text);
        ASSERT_TRUE(table && table->is_object()) << code;
        for (const auto& theme : test::ShippedRules().Themes()) {
            const std::string key = game::LocaleMgr::LevelTitleKey(theme.title);
            ASSERT_TRUE(table->contains(key)) << code << " " << key;
            const std::string shown = (*table)[key].get<std::string>();
            EXPECT_FALSE(shown.empty()) << code << " " << key;
            if (std::string_view(code) == "en-US") {
                EXPECT_EQ(shown, theme.title);
            }
        }
    }
}

}  // namespace
}  // namespace levelgen
