// The shipped journey level files: they decode with a reader of their own, the game's chooser finds every
// week's records in them, they pass the validator (which builds them again and compares the bytes), and the
// validator catches the faults it is there for.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Files.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyPlayConfigData.h"
#include "play/main/MainPlayConfigByte.h"
#include "support/JourneyFileDecoder.h"
#include "tests/support/LevelSources.h"
#include "tools/journeygen/JourneyGen.h"

namespace journeygen {
namespace {

using game::testing::DecodedJourneyRecord;
using game::testing::JourneyFileDecoder;

std::string Assets() {
    return WS_GENERATED_ASSETS;
}

// A file that cannot be read marks the test as failed and gives an empty vector. ASSERT_TRUE
// cannot be used here, since it returns without a value and this function has one to return.
std::vector<uint8_t> Bytes(const std::string& path) {
    auto text = engine::Files::ReadAll(path);
    EXPECT_TRUE(text) << path;
    return text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>{};
}

TEST(JourneyFilesTest, ShippedFilesPassTheValidatorAndBuildAgainByteForByte) {
    // Checked first so that word data that failed to load shows up as such, and not as a list of
    // problems with the level files.
    ASSERT_FALSE(levelgen::test::ShippedGenerator().Rules().Themes().empty());
    const auto problems = ValidateFolder(levelgen::test::ShippedGenerator(), Assets(), true);
    EXPECT_TRUE(problems.empty()) << levelgen::test::JoinProblems(problems);
}

TEST(JourneyFilesTest, ShippedFilesDecodeWithAnIndependentReader) {
    // The decoder is given the same key the game reads from its settings, so the files are tested
    // against what the game will use.
    const std::string key = game::GameSettings::GetString("CodeKeyStr");
    ASSERT_EQ(key.size(), 15u);
    std::set<std::string> titles;
    // The first round reads the crumbs files and the second the initials files, each kind numbered
    // from 0, as in crumbs0.bytes.
    for (bool initials : {false, true}) {
        const int files = initials ? InitialsFileCount : CrumbsFileCount;
        for (int f = 0; f < files; ++f) {
            SCOPED_TRACE(::testing::Message() << (initials ? "initials" : "crumbs") << f);
            const std::string path =
                Assets() + "/" +
                (initials ? game::JourneyDataMgr::InitialsRootPath : game::JourneyDataMgr::CrumbRootPath) + "/" +
                (initials ? "initials" : "crumbs") + std::to_string(f) + ".bytes";
            const auto records = JourneyFileDecoder::Decode(Bytes(path), key, initials);
            // Stops the test on a file that does not decode, as the lines below look inside the
            // result.
            ASSERT_TRUE(records);
            ASSERT_EQ(records->size(), 25u);
            for (size_t r = 0; r < records->size(); ++r) {
                const DecodedJourneyRecord& rec = (*records)[r];
                // A record stores its own number, which must be its place in the file, from 0 to
                // 24.
                EXPECT_EQ(rec.index, int(r));
                // The board is one string with its rows joined, so a board of 5 rows and 5 columns
                // has 25 letters.
                EXPECT_EQ(rec.letters.size(), size_t(rec.row * rec.col));
                EXPECT_GE(rec.answers.size(), 3u);
                titles.insert(rec.title);
                if (initials) {
                    EXPECT_EQ(rec.condition, 1);
                    EXPECT_EQ(rec.target.size(), 1u);
                    // The player has to find fewer words than there are answers, which leaves a
                    // choice of which to find.
                    EXPECT_LT(rec.count, int(rec.answers.size()));
                    // The tip asks for words that start with the target letter. An extra starting
                    // with it would be a word that fits the tip and still does not count.
                    for (const auto& e : rec.extras) EXPECT_NE(e.substr(0, 1), rec.target) << e;
                    for (const auto& a : rec.answers) EXPECT_EQ(a.substr(0, 1), rec.target) << a;
                } else {
                    // Crumbs are the answers that start out shown, so each must be in the answer
                    // list.
                    for (const auto& c : rec.crumbs)
                        EXPECT_NE(std::find(rec.answers.begin(), rec.answers.end(), c), rec.answers.end()) << c;
                }
            }
        }
    }
    EXPECT_GT(titles.size(), 10u) << "the levels go round the themes";
}

TEST(JourneyFilesTest, TheGamesChooserServesEveryWeekFromTheShippedFiles) {
    // The source is static and shared by the whole program. This one looks up the game's asset
    // paths under the generated assets folder and returns nothing for a file that is not there,
    // and it must be set before the chooser is asked for levels.
    game::MainPlayConfigByte::SetAssetSource({[](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                  auto text = engine::Files::ReadAll(Assets() + "/" + path);
                                                  if (!text) return std::nullopt;
                                                  return std::vector<uint8_t>(text->begin(), text->end());
                                              },
                                              {}});
    game::JourneyPlayConfigData chooser(game::JourneyDataMgr::CrumbRootPath, game::JourneyDataMgr::InitialsRootPath,
                                        150);
    EXPECT_TRUE(chooser.CheckAllLevel());
    // A new player's first level, and every level of one week.
    EXPECT_EQ(chooser.GetLevelConfig(111, 1, 0)->id, "crumbs6_1");
    // A week has 50 levels, taken in turn from one crumbs file and one initials file of 25 records
    // each. Odd levels are Crumbs and even ones Initials.
    for (int level = 1; level <= 50; ++level) {
        auto config = chooser.GetLevelConfig(111, level, 5);
        ASSERT_TRUE(config) << level;
        EXPECT_EQ(config->journeyType, level % 2 ? game::JourneyType::Crumbs : game::JourneyType::Initials);
        // Whole-number division gives both levels of a pair the same record number: levels 1 and 2
        // use record 0, and levels 49 and 50 use record 24.
        EXPECT_EQ(config->index, (level - 1) / 2) << level;
    }
    // Takes the lambda out again, so that later tests in the process do not read through it.
    game::MainPlayConfigByte::SetAssetSource({});
}

// Takes one good record of each kind, damages a copy in a single way per row, and looks for the
// message that damage should bring.
TEST(JourneyFilesTest, TheValidatorCatchesBrokenRecords) {
    const levelgen::WordRules& s = levelgen::test::ShippedGenerator().Rules();
    game::JourneyPlayConfigCrumbsByte crumbsReader;
    game::JourneyPlayConfigInitialsByte initialsReader;
    auto crumbsBytes = Bytes(Assets() + "/" + game::JourneyDataMgr::CrumbRootPath + "/crumbs2.bytes");
    auto initialsBytes = Bytes(Assets() + "/" + game::JourneyDataMgr::InitialsRootPath + "/initials2.bytes");
    ASSERT_TRUE(crumbsReader.Read(crumbsBytes));
    ASSERT_TRUE(initialsReader.Read(initialsBytes));
    // Copied out of the reader and const, so each row below starts from the same undamaged record.
    const auto crumbs = *crumbsReader.GetLevelConfig(20);
    const auto initials = *initialsReader.GetLevelConfig(20);
    // The record must pass before it is damaged. Otherwise a message found later could have been
    // there from the start.
    ASSERT_TRUE(CheckCrumbs(s, crumbs).empty()) << levelgen::test::JoinProblems(CheckCrumbs(s, crumbs));
    ASSERT_TRUE(CheckInitials(s, initials).empty()) << levelgen::test::JoinProblems(CheckInitials(s, initials));
    const std::string blocked = s.BlockedEntries().front();

    struct CrumbsCase {
        const char* name;
        std::function<void(game::SingleCrumbsPlayConfig&)> damage;
        const char* expect;
    };
    const CrumbsCase crumbsCases[] = {
        {"an answer read twice",
         [](auto& c) {
             // Writes the answer at the start of the first row and again at the start of the
             // second, which begins at index col. On a board 5 wide that is indexes 0 and 5, so
             // the word reads across twice.
             const std::string a = c.answers[0];
             c.letters.replace(0, a.size(), a);
             c.letters.replace(size_t(c.col), a.size(), a);
         },
         "reads a second time"},
        {"a crumb that is no answer", [](auto& c) { c.crumbs = {"QQQ"}; }, "crumb QQQ is not an answer"},
        {"every answer shown", [](auto& c) { c.crumbs = c.answers; }, "every answer starts shown"},
        {"an answer off the board", [](auto& c) { c.answers.push_back("QQQZ"); }, "not on the board"},
        {"a repeated answer", [](auto& c) { c.answers.push_back(c.answers[0]); }, "repeats"},
        {"a blocked word backwards",
         [blocked](auto& c) {
             // The first letter of the word goes furthest right, so ABC would be laid down as CBA.
             // It can be read only from right to left, which shows that the check also reads the
             // board backwards.
             for (size_t i = 0; i < blocked.size(); ++i) c.letters[blocked.size() - 1 - i] = blocked[i];
         },
         "blocked word"},
    };
    for (const auto& c : crumbsCases) {
        auto level = crumbs;
        c.damage(level);
        // Searches all the problems joined together, because one damage can bring several: letters
        // written over the board may also break answers that crossed them.
        EXPECT_NE(levelgen::test::JoinProblems(CheckCrumbs(s, level)).find(c.expect), std::string::npos)
            << c.name << ":\n"
            << levelgen::test::JoinProblems(CheckCrumbs(s, level));
    }

    struct InitialsCase {
        const char* name;
        std::function<void(game::SingleInitialsPlayConfig&)> damage;
        const char* expect;
    };
    // The first row picks Z, or Y if the target is already Z, so the new letter differs from the
    // real one whichever record is used. The count row sets it equal to the number of answers, the
    // smallest value that leaves no choice.
    const InitialsCase initialsCases[] = {
        {"an answer of another initial", [](auto& c) { c.target = c.target == "Z" ? "Y" : "Z"; },
         "does not start with"},
        {"a count with no choice left", [](auto& c) { c.count = int(c.answers.size()); }, "leaves no choice"},
        {"no target letter", [](auto& c) { c.target = "bb"; }, "is not one letter"},
        {"no condition", [](auto& c) { c.condition = 0; }, "condition 0"},
        {"a count above the answers", [](auto& c) { c.count = 99; }, "count 99"},
        {"an extra of the target letter",
         [](auto& c) {
             // Moves the last answer to the extras. It still reads on the board and still starts
             // with the target letter, but finding it would no longer count.
             c.extras.push_back(c.answers.back());
             c.answers.pop_back();
         },
         "but is no answer"},
    };
    for (const auto& c : initialsCases) {
        auto level = initials;
        c.damage(level);
        EXPECT_NE(levelgen::test::JoinProblems(CheckInitials(s, level)).find(c.expect), std::string::npos)
            << c.name << ":\n"
            << levelgen::test::JoinProblems(CheckInitials(s, level));
    }
}

}  // namespace
}  // namespace journeygen

namespace journeygen {
namespace {

// Fills in what the week check needs and leaves the board at its defaults. A test of CheckInitials
// has to set row, col, letters and condition itself.
game::SingleInitialsPlayConfig InitialsRecord(const std::string& id, const std::string& target,
                                              std::vector<std::string> answers) {
    game::SingleInitialsPlayConfig r;
    r.id = id;
    r.title = "Baby";
    r.target = target;
    // One less than the number of answers is the highest count that still leaves a choice. It has
    // to be worked out before the answers are moved from on the next line.
    r.count = int(answers.size()) - 1;
    r.answers = std::move(answers);
    return r;
}

// A week's checks on a small fixture: the same answers twice, and one letter on more than a fifth of the
// boards.
TEST(JourneyFilesTest, WeekCheckCatchesRepeatedRecordsAndOneLetterTooOften) {
    std::vector<game::SingleInitialsPlayConfig> week;
    // The targets run from A to T and then start again, so in 25 records a letter comes up at most
    // twice, well under a fifth. The record's own letter in each answer keeps any two records from
    // sharing one, so the undamaged week passes.
    for (int i = 0; i < RecordsPerFile; ++i)
        week.push_back(
            InitialsRecord("initials0_" + std::to_string(i + 1), std::string(1, char('A' + i % 20)),
                           {"W" + std::string(1, char('A' + i)) + "AA", "X" + std::string(1, char('A' + i)) + "BB"}));
    EXPECT_TRUE(CheckInitialsWeek(week).empty()) << levelgen::test::JoinProblems(CheckInitialsWeek(week));
    // Ids count from 1 while the vector counts from 0, so records 3, 9 and 12 are initials0_4,
    // initials0_10 and initials0_13 in the messages. The first two have the same four answers. The
    // third has CRADLE for CRAWL and so shares three.
    week[3].answers = {"COO", "CRIB", "CRAWL", "CUDDLE"};
    week[9].answers = {"COO", "CRIB", "CRAWL", "CUDDLE"};
    week[12].answers = {"COO", "CRIB", "CRADLE", "CUDDLE"};
    // Records 2 and 22 already have C as their target, so these six bring it to 8 of 25, above the
    // 5 that make a fifth.
    for (int i : {0, 4, 8, 14, 17, 21}) week[size_t(i)].target = "C";
    const std::string problems = levelgen::test::JoinProblems(CheckInitialsWeek(week));
    EXPECT_NE(problems.find("levels initials0_4 and initials0_10 have the same answers"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("levels initials0_4 and initials0_13 share 3 answers"), std::string::npos) << problems;
    EXPECT_NE(problems.find("letter C starts the answers of"), std::string::npos) << problems;
}

// An Initials board on which a word of the tip's letter reads that the game does not accept (GUN is unfit)
// fails its check; the same word inside an answer is part of that answer.
TEST(JourneyFilesTest, InitialsCheckCatchesAWordOfTheTipsLetterThatDoesNotCount) {
    const auto& rules = levelgen::test::ShippedRules();
    game::SingleInitialsPlayConfig r = InitialsRecord("initials0_1", "G", {"GOAT", "GOOSE"});
    r.row = 5;
    r.col = 5;
    // The five strings join into one of 25 letters, a row each. GUN stands in the third row, and
    // the X and Q filling keeps other words from forming by chance.
    r.letters =
        "GOATX"
        "GOOSE"
        "GUNXQ"
        "XQXQX"
        "QXQXQ";
    // The same condition value as in the shipped records. With 0 the check would report the
    // condition as well.
    r.condition = 1;
    r.count = 1;
    const std::string problems = levelgen::test::JoinProblems(CheckInitials(rules, r));
    EXPECT_NE(problems.find("word GUN of the tip's letter G reads on the board but is no answer"), std::string::npos)
        << problems;
    // GOO can be read inside GOOSE, so it must not be reported. The space after it in the search
    // text keeps a message about GOOSE from matching.
    EXPECT_EQ(problems.find("word GOO "), std::string::npos) << problems;
}

}  // namespace
}  // namespace journeygen
