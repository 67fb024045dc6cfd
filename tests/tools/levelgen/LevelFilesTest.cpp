#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/io/Files.h"
#include "play/main/MainPlayConfigByte.h"
#include "tests/support/LevelSources.h"
#include "tests/support/TempFolder.h"
#include "tools/levelgen/LevelCheck.h"
#include "tools/levelgen/LevelGen.h"

namespace levelgen {
namespace {

// Every shipped file of both sets decodes and passes every check (themes, one reading per answer, clean
// boards and extras, level 1, the curve, the gentler second set), and building the sets again from the
// same seed gives the same bytes.
TEST(LevelFilesTest, ShippedSetsPassTheValidator) {
    ASSERT_FALSE(test::ShippedGenerator().Rules().Themes().empty());
    std::vector<LadderStats> stats;
    for (LevelSet set : {LevelSet::Pf, LevelSet::Ps}) {
        auto report = ValidateFolder(test::ShippedGenerator(), set,
                                     std::string(WS_GENERATED_ASSETS) + "/" + FolderOf(set), true, {}, 4);
        EXPECT_TRUE(report.problems.empty()) << NameOf(set) << ":\n" << test::JoinProblems(report.problems);
        EXPECT_EQ(report.stats.Levels().size(), size_t(LadderLevelCount));
        stats.push_back(std::move(report.stats));
    }
    EXPECT_TRUE(CheckGentler(stats[0], stats[1]).empty()) << test::JoinProblems(CheckGentler(stats[0], stats[1]));
}

TEST(LevelFilesTest, ValidatorCatchesBrokenLevels) {
    const WordRules& rules = test::ShippedGenerator().Rules();
    auto good = test::ShippedGenerator().Generate(LevelSet::Pf, 40);
    ASSERT_TRUE(good);
    ASSERT_TRUE(CheckLevel(rules, *good, 40).empty()) << test::JoinProblems(CheckLevel(rules, *good, 40));
    const std::string answer = good->answers[0];
    // A row that the shortest answer does not touch, to write it a second time there.
    std::string shortest = good->answers[0];
    for (const auto& a : good->answers)
        if (a.size() < shortest.size()) shortest = a;
    const BoardLines goodLines(good->letters, good->row, good->col);
    const auto home = goodLines.Cells(goodLines.Find(shortest).at(0));
    int freeRow = 0;
    while (std::any_of(home.begin(), home.end(), [&](int c) { return c / good->col == freeRow; })) ++freeRow;

    struct Case {
        const char* name;
        std::function<void(game::SinglePlayConfig&)> damage;
        const char* expect;
    };
    // Writes `word` along the first row from the left, over whatever lies there.
    auto writeRow = [](game::SinglePlayConfig& c, const std::string& word) {
        for (size_t i = 0; i < word.size() && i < size_t(c.col); ++i) c.letters[i] = word[i];
    };
    const Case cases[] = {
        {"answer not on the board", [](auto& c) { c.answers.push_back("QQQZ"); }, "not on the board"},
        {"answer from no theme", [](auto& c) { c.answers.push_back("QQQZ"); }, "is not a word of"},
        {"title that is no theme", [](auto& c) { c.title = "Nothing Here"; }, "is no theme"},
        {"repeated answer", [&](auto& c) { c.answers.push_back(answer); }, "repeats"},
        {"extra not on the board", [](auto& c) { c.extras.push_back("QQQZ"); }, "not on the board"},
        {"extra that is an answer", [&](auto& c) { c.extras.push_back(answer); }, "is an answer"},
        {"obscure extra", [](auto& c) { c.extras.push_back("ETA"); }, "extra ETA: obscure"},
        {"British extra", [](auto& c) { c.extras.push_back("WHILST"); }, "British"},
        {"blocked extra in an inflected form", [](auto& c) { c.extras.push_back("FARTS"); }, "extra FARTS: blocked"},
        {"short ambiguous extra", [](auto& c) { c.extras.push_back("ASS"); }, "extra ASS: blocked"},
        {"bonus that is not an answer", [](auto& c) { c.bonus.push_back("QQQZ"); }, "not an answer"},
        {"letters of the wrong length", [](auto& c) { c.letters.pop_back(); }, "letters"},
        {"lower-case letters", [](auto& c) { c.letters[0] = 'a'; }, "A-Z"},
        {"blocked word written backwards in the filler", [&](auto& c) { writeRow(c, "TRAF"); }, "blocked word FART"},
        {"short word outside an answer", [&](auto& c) { writeRow(c, "TIT"); }, "blocked word TIT"},
        {"respelling from the grown blocklist in the filler", [&](auto& c) { writeRow(c, "KUCF"); },
         "blocked word FCUK"},
        {"grim word in the filler", [&](auto& c) { writeRow(c, "NOOSE"); }, "unfit word NOOSE"},
        {"two forms of one word",
         [](auto& c) {
             c.answers.insert(c.answers.end(), {"SKY", "SKIES"});
         },
         "SKY and SKIES are forms of one word"},
        {"title word as an answer",
         [](auto& c) {
             c.title = "Dances";
             c.answers.push_back("DANCER");
         },
         "DANCER is a word of the title"},
        {"answer written a second time",
         [&](auto& c) {
             for (size_t i = 0; i < shortest.size(); ++i) c.letters[size_t(freeRow * c.col) + i] = shortest[i];
         },
         "reads a second time"},
        {"board too small",
         [](auto& c) {
             c.row = 3;
             c.col = 3;
             c.letters = "ABCDEFGHI";
         },
         "outside"},
    };
    for (const auto& c : cases) {
        game::SinglePlayConfig level = *good;
        c.damage(level);
        auto problems = CheckLevel(rules, level, 40);
        EXPECT_NE(test::JoinProblems(problems).find(c.expect), std::string::npos) << c.name << ":\n"
                                                                                  << test::JoinProblems(problems);
    }
}

// A file the folder lacks or that does not decode is one problem naming it, and nothing is read from it; a
// good file keeps its stored bytes for the rebuild comparison.
TEST(LevelFilesTest, AMissingOrUnreadableFileIsAProblemNamingIt) {
    const game::test::TempFolder folder("ws-level-read");
    const std::string& dir = folder.path;
    const std::string good = std::string(WS_GENERATED_ASSETS) + "/" + FolderOf(LevelSet::Pf) + "/main0.bytes";
    ASSERT_TRUE(engine::Files::WriteAll(dir + "/short.bytes", std::string("\x01\x02\x03")));
    std::vector<std::string> problems;
    std::vector<uint8_t> raw;
    game::MainPlayConfigByte reader;
    EXPECT_FALSE(ReadLevelFile(dir + "/none.bytes", reader, raw, problems));
    EXPECT_FALSE(ReadLevelFile(dir + "/short.bytes", reader, raw, problems));
    EXPECT_EQ(problems,
              (std::vector<std::string>{"missing " + dir + "/none.bytes", "cannot parse " + dir + "/short.bytes"}));
    problems.clear();
    EXPECT_TRUE(ReadLevelFile(good, reader, raw, problems));
    EXPECT_TRUE(problems.empty()) << test::JoinProblems(problems);
    EXPECT_GT(reader.LevelsCount(), 0);
    const auto stored = engine::Files::ReadAll(good);
    ASSERT_TRUE(stored);
    EXPECT_EQ(raw, std::vector<uint8_t>(stored->begin(), stored->end()));
}

TEST(LevelFilesTest, LevelOneTeachesWithFourAnswersReadOnceAlongRowsAndColumns) {
    for (LevelSet set : {LevelSet::Pf, LevelSet::Ps}) {
        auto level = test::ShippedGenerator().Generate(set, 1);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->answers.size(), 4u);
        EXPECT_TRUE(CheckLevel(test::ShippedGenerator().Rules(), *level, 1).empty())
            << test::JoinProblems(CheckLevel(test::ShippedGenerator().Rules(), *level, 1));
        const BoardLines lines(level->letters, level->row, level->col);
        for (const auto& a : level->answers) {
            auto found = lines.Find(a);
            ASSERT_EQ(found.size(), 1u) << a;
            EXPECT_TRUE(found[0].step == 0 || found[0].step == 1) << a;
        }
        // The level-1 rules reject a level 1 with three answers.
        game::SinglePlayConfig three = *level;
        three.answers.pop_back();
        EXPECT_NE(test::JoinProblems(CheckLevel(test::ShippedGenerator().Rules(), three, 1)).find("not 4"),
                  std::string::npos);
    }
}

// The checks between levels, on a small run: a set that comes back, three shared answers, a title twice in
// a row; shared answers further apart than the window are fine, a set that comes back never is.
TEST(LevelFilesTest, RunCheckCatchesRepeatsWithinTheWindow) {
    std::vector<LevelWords> run = {
        {"1", "Birds", {"OWL", "JAY", "DOVE", "WREN"}}, {"2", "Birds", {"CROW", "HAWK", "LARK", "ROBIN"}},
        {"3", "Trees", {"OAK", "ELM", "ASH", "PINE"}},  {"4", "Fish", {"WREN", "DOVE", "JAY", "OWL"}},
        {"5", "Birds", {"OWL", "JAY", "DOVE", "KITE"}}, {"6", "Trees", {"FIR", "YEW", "BIRCH", "LIME"}},
    };
    const std::string problems = test::JoinProblems(CheckRun(run, 50, true));
    EXPECT_NE(problems.find("levels 1 and 4 have the same answers"), std::string::npos) << problems;
    EXPECT_NE(problems.find("levels 1 and 5 share 3 answers: DOVE JAY OWL"), std::string::npos) << problems;
    EXPECT_NE(problems.find("levels 1 and 2 in a row are both \"Birds\""), std::string::npos) << problems;
    EXPECT_EQ(problems.find("levels 3 and 6"), std::string::npos) << problems;
    // With a window of three levels, levels 1 and 5 may share answers; the same set comes back nowhere.
    const std::string near = test::JoinProblems(CheckRun(run, 3, false));
    EXPECT_EQ(near.find("levels 1 and 5"), std::string::npos) << near;
    EXPECT_NE(near.find("levels 1 and 4 have the same answers"), std::string::npos) << near;
    EXPECT_EQ(near.find("in a row"), std::string::npos) << near;
    // Forms of one word, and words of a title.
    EXPECT_TRUE(WordRules::SameWord("SKY", "SKIES"));
    EXPECT_TRUE(WordRules::SameWord("DANCING", "DANCER"));
    EXPECT_TRUE(WordRules::SameWord("MICE", "MOUSE"));
    EXPECT_FALSE(WordRules::SameWord("CAR", "CARD"));
    EXPECT_FALSE(WordRules::SameWord("OWL", "HOWL"));
    EXPECT_TRUE(WordRules::InTitle("Rooms of the House", "HOUSE"));
    EXPECT_TRUE(WordRules::InTitle("Clouds and Sky", "SKIES"));
    EXPECT_FALSE(WordRules::InTitle("Clouds and Sky", "RAIN"));
}

TEST(LevelFilesTest, CurveGrowsSmoothlyAndTheSecondSetIsGentler) {
    // From the shapes alone, for every level: the board never shrinks below the teaching size, and the
    // late ladder reaches all eight directions.
    for (LevelSet set : {LevelSet::Pf, LevelSet::Ps}) {
        double last = -1;
        for (int level = 1; level <= LadderLevelCount; ++level) {
            const double s = Progress(set, level);
            EXPECT_GE(s, last) << level;
            last = s;
            const LevelShape shape = test::ShippedGenerator().Shape(set, level);
            EXPECT_GE(shape.row, 5);
            EXPECT_LE(shape.row, 10);
            EXPECT_GE(shape.answerCount, 4);
            if (level < 6) {
                EXPECT_EQ(shape.diagonalShare, 0) << level;
            }
            if (level < 16) {
                EXPECT_EQ(shape.backwardShare, 0) << level;
            }
        }
        EXPECT_GT(test::ShippedGenerator().Shape(set, LadderLevelCount).backwardShare, 0.2);
    }
    EXPECT_LT(Progress(LevelSet::Ps, 3000), Progress(LevelSet::Pf, 3000));
}

TEST(LevelFilesTest, CurveCheckCatchesAStepAndAFlatLateLadder) {
    // A ladder of one unchanged shape: nothing grows and the late bands look alike.
    LadderStats flat;
    for (int level = 1; level <= LadderLevelCount; ++level) flat.Add({level, 10, 10, 9, 54, 3, 3, 40, 30});
    const std::string flatProblems = test::JoinProblems(CheckCurve(flat, "pf"));
    EXPECT_NE(flatProblems.find("not harder"), std::string::npos) << flatProblems;
    EXPECT_NE(flatProblems.find("look like an earlier band"), std::string::npos) << flatProblems;
    // A ladder that moves in a step: backwards words from none to nearly half at once.
    LadderStats step;
    for (int level = 1; level <= LadderLevelCount; ++level) {
        const int side = 5 + level * 5 / (LadderLevelCount + 1), answers = 4 + level * 6 / (LadderLevelCount + 1);
        step.Add({level, side, side, answers, answers * 5, answers / 3, level > 3000 ? answers / 2 : 0, side * side / 3,
                  20});
    }
    EXPECT_NE(test::JoinProblems(CheckCurve(step, "pf")).find("backward share jumps"), std::string::npos)
        << test::JoinProblems(CheckCurve(step, "pf"));
}

TEST(LevelFilesTest, GenerationIsDeterministicWhateverTheThreads) {
    auto one = test::ShippedGenerator().GenerateSet(LevelSet::Ps, 60, 1);
    auto four = test::ShippedGenerator().GenerateSet(LevelSet::Ps, 60, 4);
    ASSERT_EQ(one.size(), 60u);
    ASSERT_EQ(four.size(), 60u);
    std::set<std::string> titles;
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].letters, four[i].letters) << i;
        EXPECT_EQ(one[i].answers, four[i].answers) << i;
        titles.insert(one[i].title);
    }
    EXPECT_GT(titles.size(), 40u);
}

}  // namespace
}  // namespace levelgen
