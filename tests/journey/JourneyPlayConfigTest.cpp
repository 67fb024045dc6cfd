// The journey level files: layout, writer, bounded reader, and the choice of file and record for a week.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyPlayConfigData.h"
#include "journey/JourneyTestEnv.h"
#include "play/main/MainPlayConfigByte.h"
#include "support/JourneyFileDecoder.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Checks the journey level files from their bytes up to the record chosen for a week. Records go
// through the game's writer and are then compared byte by byte, read back, damaged on purpose or
// cut into files in a temporary folder; the later tests serve such files from a map in memory and
// ask a chooser for the record of a week, level and Crumbs count. The asset source and the debug
// flag are global, so a test that sets them has to put them back. Scrambling twice gives the same
// bytes again, so one helper serves both to open encoded files and to close edited ones.
std::vector<uint8_t> Plain(std::vector<uint8_t> bytes) {
    MainPlayConfigByte::Scramble(bytes);
    return bytes;
}

// The bytes are spelled out by hand, because a change made alike in writer and reader would still
// pass a round trip. Numbers take four bytes, lowest first; these strings take a length byte and
// their text; lists take a four-byte count and their strings.
TEST(JourneyLevelFileTest, BothLayoutsFieldByField) {
    SingleCrumbsPlayConfig c;
    // Not 0, although this is the first record: the layout then shows that the index is stored and
    // not worked out from the position.
    c.index = 7;
    c.id = "c";
    c.row = 1;
    c.col = 2;
    // Two characters but three bytes, as É is C3 89 in UTF-8. The length byte must be 3, while the
    // board of 1 x 2 holds 2 letters.
    c.letters = "ÉA";
    c.title = "T";
    c.answers = {"ÉA"};
    c.crumbs = {"ÉA"};
    JourneyPlayConfigCrumbsByte crumbs;
    crumbs.SetWholeCrossConfig({{c}});
    // Extras were never set, yet the empty list keeps its four zero bytes. Without them a reader
    // would take the crumbs count for the extras count.
    const std::vector<uint8_t> crumbsBytes = {1, 0,    0,    0,                         // count
                                              7, 0,    0,    0,                         // index
                                              1, 'c',                                   // id
                                              1, 0,    0,    0,                         // row
                                              2, 0,    0,    0,                         // col
                                              3, 0xC3, 0x89, 'A',                       // letters, UTF-8 byte length
                                              1, 'T',                                   // title
                                              1, 0,    0,    0,   3, 0xC3, 0x89, 'A',   // answers
                                              0, 0,    0,    0,                         // extras
                                              1, 0,    0,    0,   3, 0xC3, 0x89, 'A'};  // crumbs, last
    EXPECT_EQ(Plain(crumbs.EncodeFile(0, 1)), crumbsBytes);

    SingleInitialsPlayConfig i;
    i.index = 2;
    i.id = "i";
    i.row = 1;
    i.col = 2;
    i.letters = "AB";
    i.title = "T";
    // Condition and count get different values, 1 and 5, since equal ones would hide a swap of the
    // two.
    i.condition = 1;
    i.count = 5;
    i.target = "B";
    i.extras = {"AB"};
    JourneyPlayConfigInitialsByte initials;
    initials.SetWholeCrossConfig({{i}});
    // Here answers are empty and extras hold a word, the reverse of the Crumbs record, so a swap
    // of the two lists shows in one of the layouts.
    const std::vector<uint8_t> initialsBytes = {1, 0,   0,   0,                // count
                                                2, 0,   0,   0,                // index
                                                1, 'i',                        // id
                                                1, 0,   0,   0,                // row
                                                2, 0,   0,   0,                // col
                                                2, 'A', 'B',                   // letters
                                                1, 'T',                        // title
                                                1, 0,   0,   0,                // condition, before count and target
                                                5, 0,   0,   0,                // count
                                                1, 'B',                        // target
                                                0, 0,   0,   0,                // answers
                                                1, 0,   0,   0, 2, 'A', 'B'};  // extras, last: no crumbs
    EXPECT_EQ(Plain(initials.EncodeFile(0, 1)), initialsBytes);

    // The game's reader and the independent one agree on what the writer wrote.
    std::vector<uint8_t> back = initials.EncodeFile(0, 1);
    const auto decoded = JourneyFileDecoder::Decode(back, GameSettings::GetString("CodeKeyStr"), true);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u);
    EXPECT_EQ((*decoded)[0].target, "B");
    JourneyPlayConfigInitialsByte reader;
    ASSERT_TRUE(reader.Read(back));
    ASSERT_EQ(reader.LevelsCount(), 1);
    EXPECT_EQ(reader.GetLevelConfig(0)->count, 5);
    EXPECT_EQ(reader.GetLevelConfig(0)->condition, 1);
    EXPECT_EQ(reader.GetLevelConfig(0)->target, "B");
    // With one record only index 0 is valid. One past the end and one below zero must both give
    // null, not the nearest record.
    EXPECT_EQ(reader.GetLevelConfig(1), nullptr);
    EXPECT_EQ(reader.GetLevelConfig(-1), nullptr);
}

TEST(JourneyLevelFileTest, RecordsAreBuiltWhenAskedForInAnyOrderAndAFileReadAgainReplacesThem) {
    JourneyPlayConfigCrumbsByte reader;
    std::vector<uint8_t> file = CrumbsFile(3, 4);
    // Kept apart from the buffer handed to Read, so that the comparison with EncodeFile below
    // rests on the bytes as they were written.
    const std::vector<uint8_t> written = file;
    ASSERT_TRUE(reader.Read(file));
    ASSERT_EQ(reader.LevelsCount(), 4);
    // Out of order, with 2 asked for twice and 1 left out: finding a record must not depend on
    // which ones were asked for before. Record 1 stays unbuilt for the write-back check.
    for (int id : {2, 0, 2, 3}) {
        SCOPED_TRACE(id);
        const SingleCrumbsPlayConfig* record = reader.GetLevelConfig(id);
        ASSERT_NE(record, nullptr);
        const SingleCrumbsPlayConfig expected = CrumbsRecord(3, id);
        EXPECT_EQ(record->id, expected.id);
        EXPECT_EQ(record->index, expected.index);
        EXPECT_EQ(record->letters, expected.letters);
        EXPECT_EQ(record->answers, expected.answers);
        EXPECT_EQ(record->extras, expected.extras);
        EXPECT_EQ(record->crumbs, expected.crumbs);
    }
    const SingleCrumbsPlayConfig* first = reader.GetLevelConfig(2);
    EXPECT_EQ(first, reader.GetLevelConfig(2)) << "built once, then the same record";
    // By now 0, 2 and 3 have been asked for and 1 has not, so the output covers both kinds of
    // record and must still match byte for byte.
    EXPECT_EQ(reader.EncodeFile(0, 4), written) << "records never asked for are written back as they were read";
    ASSERT_EQ(reader.GetWholeConfig().levels.size(), 4u);
    EXPECT_EQ(reader.GetWholeConfig().levels[1].id, "C3-1");

    std::vector<uint8_t> other = CrumbsFile(5, 2);
    ASSERT_TRUE(reader.Read(other));
    ASSERT_EQ(reader.LevelsCount(), 2);
    EXPECT_EQ(reader.GetLevelConfig(1)->id, "C5-1");
    // The first file had a record 2, already built. The new file ends at 1, so an answer other
    // than null would be that old record.
    EXPECT_EQ(reader.GetLevelConfig(2), nullptr);
}

// A file is taken whole or not at all: each damaged variant must make Read return false and leave
// a count of 0.
TEST(JourneyLevelFileTest, DamagedFilesYieldNoRecordsAtAll) {
    // The flag is global and is reset on the last line. The checks here are EXPECTs, which do not
    // leave the test early, so a failed one does not skip the reset.
    D::IsDebug = true;
    engine::LogCapture log;
    JourneyPlayConfigCrumbsByte writer;
    WholeCrumbsPlayConfig whole;
    for (int k = 0; k < 3; ++k) whole.levels.push_back(CrumbsRecord(0, k));
    writer.SetWholeCrossConfig(whole);
    const std::vector<uint8_t> good = Plain(writer.EncodeFile(0, 3));

    // Damage is done to plain bytes, where the place of each field is known, and the result is
    // scrambled again for the reader. EXPECT is used inside because a failing ASSERT returns
    // without a value, which a lambda returning a pair cannot do.
    auto readPlain = [](std::vector<uint8_t> plain) {
        JourneyPlayConfigCrumbsByte reader;
        std::vector<uint8_t> scrambled = CrumbsFile(9, 2);
        EXPECT_TRUE(reader.Read(scrambled));  // the previous content, which must not survive
        scrambled = Plain(std::move(plain));
        const bool read = reader.Read(scrambled);
        return std::pair{read, reader.LevelsCount()};
    };
    // Every cut short of the whole file, including one inside the last record.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        // Each record takes 91 bytes after the 4-byte count, 277 in all. The cuts go 0, 7, 14 and
        // so on to 273, which loses just the last four bytes, the word DOG with its length. Cut 0
        // is the empty file.
        SCOPED_TRACE(cut);
        const auto [read, count] = readPlain(std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
        EXPECT_FALSE(read);
        EXPECT_EQ(count, 0);
    }
    // All three records can be read here, so only a check that they end exactly where the file
    // ends can refuse it.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_EQ(readPlain(longer), std::pair(false, 0)) << "bytes after the last record";
    std::vector<uint8_t> huge = good;
    // Lowest byte first this is 0x0FFFFFFF, or 268435455 records. It is positive as a signed
    // number, so a check for negative counts would let it through; it has to be held against the
    // size of the file.
    huge[0] = 0xFF;
    huge[1] = 0xFF;
    huge[2] = 0xFF;
    huge[3] = 0x0F;
    EXPECT_EQ(readPlain(huge), std::pair(false, 0)) << "a count no file of this size can hold";
    // The undamaged bytes take the same path, which shows that the refusals come from the damage
    // and not from the helper.
    EXPECT_EQ(readPlain(good), std::pair(true, 3));
    EXPECT_TRUE(log.Contains("[JourneyPlayConfigByte] Level file is damaged"));
    D::IsDebug = false;
}

class JourneyFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("journey_files_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off before TearDown may have left a folder of the same name, and its
        // files would be counted.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // The directory iterator promises no order, and the tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

// The cases share one folder, so each Write also meets the files of the case before. After 160
// records there are seven files; the case of 25 must leave one of them and the case of 0 none.
TEST_F(JourneyFolderTest, WriterCutsFilesOfTwentyFive) {
    struct Case {
        int records;
        std::vector<int> counts;
    };
    for (const Case& c : {Case{150, {25, 25, 25, 25, 25, 25}}, Case{160, {25, 25, 25, 25, 25, 25, 10}}, Case{25, {25}},
                          Case{1, {1}}, Case{0, {}}}) {
        SCOPED_TRACE(c.records);
        WholeInitialsPlayConfig whole;
        // The id names the file and place where the record should land: k = 26 becomes I1-1. The
        // first id in each file then shows where the cut fell.
        for (int k = 0; k < c.records; ++k) whole.levels.push_back(InitialsRecord(k / 25, k % 25));
        JourneyPlayConfigInitialsByte writer;
        writer.SetWholeCrossConfig(whole);
        ASSERT_TRUE(writer.Write(dir.string()));
        std::vector<int> counts;
        for (size_t f = 0;; ++f) {
            auto text = engine::Files::ReadAll((dir / JourneyPlayConfigInitialsByte::FileName(int(f))).string());
            if (!text) break;
            auto records =
                JourneyFileDecoder::Decode({text->begin(), text->end()}, GameSettings::GetString("CodeKeyStr"), true);
            ASSERT_TRUE(records);
            counts.push_back(static_cast<int>(records->size()));
            if (!records->empty()) {
                EXPECT_EQ(records->front().id, InitialsRecord(int(f), 0).id);
            }
        }
        EXPECT_EQ(counts, c.counts);
    }
}

// Three records fill only crumbs0.bytes. Of the other files just crumbs9.bytes has the writer's
// prefix, a number and the ending, so it alone disappears; crumbs_old.bytes has no number and
// stays.
TEST_F(JourneyFolderTest, WriterRemovesOnlyFilesOfItsOwnFamily) {
    for (const char* name : {"crumbs9.bytes", "crumbs0.bytes", "initials0.bytes", "main0.bytes", "crumbs.txt",
                             "crumbs_old.bytes", "notes.txt"})
        ASSERT_TRUE(engine::Files::WriteAtomic((dir / name).string(), "x"));
    fs::create_directories(dir / "crumbs1.bytes");  // a folder, even with a family name, is never touched
    ASSERT_TRUE(engine::Files::WriteAtomic((dir / "crumbs1.bytes" / "keep").string(), "x"));

    JourneyPlayConfigCrumbsByte writer;
    WholeCrumbsPlayConfig whole;
    for (int k = 0; k < 3; ++k) whole.levels.push_back(CrumbsRecord(0, k));
    writer.SetWholeCrossConfig(whole);
    ASSERT_TRUE(writer.Write(dir.string()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"crumbs.txt", "crumbs0.bytes", "crumbs1.bytes", "crumbs_old.bytes",
                                                 "initials0.bytes", "main0.bytes", "notes.txt"}));
    EXPECT_TRUE(fs::exists(dir / "crumbs1.bytes" / "keep"));
    // The old file held the single byte x, so a larger size proves that it was replaced.
    EXPECT_GT(fs::file_size(dir / "crumbs0.bytes"), 1u);
}

// ---- the choice of file and record ----

class JourneyChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        D::IsDebug = true;
        // Files 0 to 5 exist for both kinds; Crumbs has one more, file 6, for new players. Tests
        // change this map to change what the next load finds.
        for (int f = 0; f <= 6; ++f) files[CrumbsPath(f)] = CrumbsFile(f);
        for (int f = 0; f <= 5; ++f) files[InitialsPath(f)] = InitialsFile(f);
        // The loader notes the path before it looks it up, so failed loads are listed as well. A
        // path that is not in the map gives nullopt, like a missing asset.
        MainPlayConfigByte::SetAssetSource({[this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                loads.push_back(path);
                                                auto it = files.find(path);
                                                if (it == files.end()) return std::nullopt;
                                                return it->second;
                                            },
                                            [this](const std::string& path) { unloads.push_back(path); }});
    }
    void TearDown() override {
        // The source outlives the fixture and its lambdas hold `this`, so it has to be emptied
        // before the fixture is destroyed.
        MainPlayConfigByte::SetAssetSource({});
        D::IsDebug = false;
    }
    // Turns a look-up into text, the id or "none" for null, so that one table can hold both
    // outcomes.
    std::string IdOf(int week, int level, int count) {
        auto config = chooser.GetLevelConfig(week, level, count);
        return config ? config->id : "none";
    }

    JourneyPlayConfigData chooser{JourneyDataMgr::CrumbRootPath, JourneyDataMgr::InitialsRootPath, 150};
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> loads, unloads;
    engine::LogCapture log;
};

// Files repeat every six weeks: 7 % 6 = 1 and 11 % 6 = 5. A Crumbs count below 5 overrides the
// week for Crumbs only, so week 7 with count 4 gives files 6 and 1. A negative week gives -1, not
// a wrapped number.
TEST_F(JourneyChooserTest, FileIdsForWeeksAndNewPlayers) {
    struct Case {
        int week, count, crumbs, initials;
    };
    for (const Case& c : {Case{7, 5, 1, 1}, Case{6, 5, 0, 0}, Case{6, 50, 0, 0}, Case{11, 5, 5, 5}, Case{0, 0, 6, 0},
                          Case{7, 4, 6, 1}, Case{-1, 5, -1, -1}}) {
        SCOPED_TRACE(::testing::Message() << "week " << c.week << " count " << c.count);
        EXPECT_EQ(chooser.GetCrumbsFileId(c.week, c.count), c.crumbs);
        EXPECT_EQ(chooser.GetInitialsFileId(c.week), c.initials);
    }
    EXPECT_TRUE(JourneyPlayConfigData::IsNewbieCrumbs(4));
    EXPECT_FALSE(JourneyPlayConfigData::IsNewbieCrumbs(5));
}

// Odd levels are Crumbs and even ones Initials, and both use record (level - 1) / 2 in whole
// numbers: levels 49 and 50 both give 24, the last of 25. For a new player the Crumbs record is
// the count itself, so level 17 with count 3 gives C6-3.
TEST_F(JourneyChooserTest, LevelsPickTheirRecords) {
    struct Case {
        int week, level, count;
        const char* id;
    };
    for (const Case& c : {
             Case{7, 1, 5, "C1-0"}, Case{7, 49, 5, "C1-24"}, Case{7, 2, 5, "I1-0"}, Case{7, 50, 5, "I1-24"},
             Case{6, 3, 9, "C0-1"},
             Case{3, 17, 3, "C6-3"},  // a new player takes the introductory file's records in order
             Case{3, 18, 3, "I3-8"},  // whatever the Crumbs count, Initials follow the week
             Case{3, 51, 5, "none"},  // the week is done
             Case{3, 0, 5, "none"}, Case{3, -4, 5, "none"},
             Case{3, 1, -1, "none"},  // a damaged count never reads at a negative index
         }) {
        SCOPED_TRACE(::testing::Message() << "week " << c.week << " level " << c.level << " count " << c.count);
        EXPECT_EQ(IdOf(c.week, c.level, c.count), c.id);
    }
    // "none" alone does not tell a refused value from a failed load, so the log must name the
    // value.
    EXPECT_TRUE(log.Contains("GetLevelConfig no level 0"));
    EXPECT_TRUE(log.Contains("crumbs count -1"));
}

TEST_F(JourneyChooserTest, FilesLoadOncePerWeekAndOnlyTheCrumbsFileLeavesTheIntroduction) {
    // Level 1 needs only Crumbs, yet the first look-up of a week loads both files, Initials first.
    EXPECT_EQ(IdOf(3, 1, 3), "C6-3");
    EXPECT_EQ(loads, (std::vector<std::string>{"Local/Config/Game/Initials/initials3.bytes",
                                               "Local/Config/Game/Crumbs/crumbs6.bytes"}));
    EXPECT_EQ(unloads, loads) << "each file's bundle goes once it is read";
    loads.clear();
    EXPECT_EQ(IdOf(3, 2, 3), "I3-0");
    // The count moves from 3 to 4 and the record with it, but file 6 still applies.
    EXPECT_EQ(IdOf(3, 3, 4), "C6-4");
    EXPECT_TRUE(loads.empty()) << "the same week and the same file load nothing";
    // The fifth Crumbs start is behind: the Crumbs file switches to the week's own, the Initials file stays.
    EXPECT_EQ(IdOf(3, 5, 5), "C3-2");
    EXPECT_EQ(loads, (std::vector<std::string>{"Local/Config/Game/Crumbs/crumbs3.bytes"}));
}

TEST_F(JourneyChooserTest, AFileThatFailsIsLoggedAndNeverServesTheWeekBefore) {
    // Week 0 is loaded first so that good records are at hand; a failed load that kept them would
    // answer C0-0 instead of "none".
    EXPECT_EQ(IdOf(0, 1, 5), "C0-0");
    EXPECT_EQ(IdOf(0, 2, 5), "I0-0");
    files.erase(CrumbsPath(1));
    // Three bytes cannot even hold the four-byte record count.
    files[InitialsPath(1)] = {1, 2, 3};  // damaged
    log.Clear();
    EXPECT_EQ(IdOf(1, 1, 5), "none");
    EXPECT_EQ(IdOf(1, 2, 5), "none");
    EXPECT_TRUE(log.Contains("[PlayConfigByte] LoadLevelConfig by bundle failed!!!"));
    EXPECT_TRUE(log.Contains("Level file is damaged"));
    // Mended files are read at the next look-up.
    files[CrumbsPath(1)] = CrumbsFile(1);
    files[InitialsPath(1)] = InitialsFile(1);
    // The week is still 1, so this works only if a failed file is not remembered as loaded.
    EXPECT_EQ(IdOf(1, 1, 5), "C1-0");
    EXPECT_EQ(IdOf(1, 2, 5), "I1-0");
    // A short file has no record past its end.
    files[InitialsPath(2)] = InitialsFile(2, 3);
    // With three records, level 6 asks for (6 - 1) / 2 = 2, the last one, and level 8 for 3, just
    // past it.
    EXPECT_EQ(IdOf(2, 6, 5), "I2-2");
    EXPECT_EQ(IdOf(2, 8, 5), "none");
}

// The file itself reads well; the faults lie in single records, so record 0 must still be served.
// Week 4 with count 5 takes file 4, where levels 1, 3 and 5 ask for records 0, 1 and 2.
TEST_F(JourneyChooserTest, RecordsThatCannotBePlayedAreRefused) {
    WholeCrumbsPlayConfig whole;
    for (int k = 0; k < 3; ++k) whole.levels.push_back(CrumbsRecord(4, k));
    // Leaves 19 letters for a board of 4 x 5 = 20.
    whole.levels[1].letters.pop_back();
    whole.levels[2].answers.push_back("CAT");
    JourneyPlayConfigCrumbsByte writer;
    writer.SetWholeCrossConfig(whole);
    files[CrumbsPath(4)] = writer.EncodeFile(0, 3);
    EXPECT_EQ(IdOf(4, 1, 5), "C4-0");
    EXPECT_EQ(IdOf(4, 3, 5), "none");
    EXPECT_EQ(IdOf(4, 5, 5), "none");
    EXPECT_TRUE(log.Contains("(id C4-1) rejected: letters hold 19 characters"));
    EXPECT_TRUE(log.Contains("(id C4-2) rejected: answer CAT repeats"));
}

TEST_F(JourneyChooserTest, CheckAllLevelNeedsEveryFileFull) {
    EXPECT_TRUE(chooser.CheckAllLevel());
    auto again = chooser.Clone();
    // Records 0 to 3 remain, but a new player with count 4 asks for record 4, so the check has to
    // fail.
    files[CrumbsPath(6)] = CrumbsFile(6, 4);
    EXPECT_FALSE(again->CheckAllLevel()) << "the introduction needs five records";
}

// Both kinds of record become one type. Crumbs records have no count, so it is taken from the four
// answers; Initials keep their own 3, and their stored condition 1 becomes StartsWith.
TEST(SingleJourneyConfigTest, RecordsBecomeLevelsAndAreChecked) {
    const SingleJourneyConfig crumbs = SingleJourneyConfig::FromCrumbs(CrumbsRecord(0, 0));
    EXPECT_EQ(crumbs.journeyType, JourneyType::Crumbs);
    EXPECT_EQ(crumbs.count, 4) << "every answer must be found";
    EXPECT_EQ(crumbs.condition, InitialsCondition::None);
    EXPECT_EQ(crumbs.target, "");
    EXPECT_EQ(crumbs.crumbs, (std::vector<std::string>{"DOG"}));
    const SingleJourneyConfig initials = SingleJourneyConfig::FromInitials(InitialsRecord(0, 0));
    EXPECT_EQ(initials.journeyType, JourneyType::Initials);
    EXPECT_EQ(initials.count, 3);
    EXPECT_EQ(initials.condition, InitialsCondition::StartsWith);
    EXPECT_EQ(initials.target, "B");
    EXPECT_TRUE(initials.crumbs.empty());
    EXPECT_TRUE(crumbs.IsValid());
    EXPECT_TRUE(initials.IsValid());

    struct Case {
        const char* name;
        void (*spoil)(SingleJourneyConfig&);
        const char* why;
    };
    // Each row makes one change and names the reason it must give. A wrong col also upsets the
    // letter count, 4 x 100 against 20, and the reason must still name the column. With four
    // answers, a count of 5 is one more than can be found.
    const Case cases[] = {
        {"kind", [](SingleJourneyConfig& c) { c.journeyType = JourneyType::Count; }, "kind 2"},
        {"no columns", [](SingleJourneyConfig& c) { c.col = 0; }, "col 0"},
        {"column 100", [](SingleJourneyConfig& c) { c.col = 100; }, "col 100"},
        {"no rows", [](SingleJourneyConfig& c) { c.row = 0; }, "row 0"},
        {"short letters", [](SingleJourneyConfig& c) { c.letters.pop_back(); }, "letters hold 19"},
        {"no answers", [](SingleJourneyConfig& c) { c.answers.clear(); }, "no answers"},
        {"repeat", [](SingleJourneyConfig& c) { c.answers.push_back("BAT"); }, "BAT repeats"},
        {"one letter", [](SingleJourneyConfig& c) { c.answers.push_back("B"); }, "B has 1 letters"},
        {"long word", [](SingleJourneyConfig& c) { c.answers.push_back(std::string(100, 'B')); }, "100 letters"},
        {"count 0", [](SingleJourneyConfig& c) { c.count = 0; }, "count 0"},
        {"count above", [](SingleJourneyConfig& c) { c.count = 5; }, "count 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the valid record for each case, so that faults do not pile up and the
        // reason belongs to this one.
        SingleJourneyConfig spoiled = initials;
        c.spoil(spoiled);
        std::string why;
        EXPECT_FALSE(spoiled.IsValid(&why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace game::testing
