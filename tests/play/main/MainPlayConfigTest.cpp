/*
 * Tests three layers of level storage: a single level record with its shape check, the scrambled
 * binary files that hold up to a hundred records each, and the ladder that turns a level number
 * into a file and a record inside it. Good files are made from Level and Levels and written by
 * MainPlayConfigByte; damaged ones are put together value by value. The fixture points the asset
 * source at a temporary folder and notes which paths are asked for and released. The asset source,
 * the settings overrides and the store root are shared by the whole process, so they are put back
 * after use.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/ByteArray.h"
#include "core/D.h"
#include "core/GameSettings.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayConfigData.h"
#include "play/main/StageData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Builds a record that passes IsValid: the letters are filled to exactly row x col, six for the
// default 2 x 3, and no answer is repeated. Both sizes must be positive, since a negative product
// would turn into a huge string length.
SinglePlayConfig Level(std::string id, int row = 2, int col = 3) {
    SinglePlayConfig c;
    c.id = std::move(id);
    c.row = row;
    c.col = col;
    c.difficult = 1;
    c.letters = std::string(size_t(row * col), 'A');
    c.title = "Light";
    c.answers = {"AA", "AAA"};
    c.extras = {"AAAA"};
    c.bonus = {"AAA"};
    return c;
}

// Ids count from 1 while positions count from 0, so the record at position 0 has id "1" and the
// one at 249 has id "250". Later checks tell by the id which file and record they were given.
WholePlayConfig Levels(int count) {
    WholePlayConfig whole;
    for (int i = 1; i <= count; ++i)
        whole.levels.push_back(std::make_shared<SinglePlayConfig>(Level(std::to_string(i))));
    return whole;
}

// Gives a copy of what was written, still unscrambled. It has to go through Scrambled before Read
// can make sense of it.
std::vector<uint8_t> Plain(const ByteArray& writer) {
    return writer.Bytes();
}

// Takes the bytes by value because Scramble changes them in place; the caller's vector keeps its
// plain content.
std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
    MainPlayConfigByte::Scramble(bytes);
    return bytes;
}

// Gives each test its own folder, which serves as the asset store, and two path logs that show
// when files are loaded and released.
class MainPlayConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        D::IsDebug = true;
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("levels_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left files under the same name, and a leftover level
        // file could make a missing one seem present.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Level files by asset path, read from the temporary folder.
        MainPlayConfigByte::SetAssetSource({[this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                // Noted before the read, so a path that turns out to
                                                // be missing is logged too.
                                                loads.push_back(path);
                                                auto text = engine::Files::ReadAll((dir / path).string());
                                                if (!text) return std::nullopt;
                                                return std::vector<uint8_t>(text->begin(), text->end());
                                            },
                                            [this](const std::string& path) { unloads.push_back(path); }});
    }
    // The callbacks installed in SetUp hold a pointer to this fixture, so they must go before it
    // is destroyed. Resetting the settings drops an overridden CodeKeyStr, which would otherwise
    // scramble the files of later tests with another key.
    void TearDown() override {
        MainPlayConfigByte::SetAssetSource({});
        GameSettings::Reset();
        fs::remove_all(dir);
    }
    // Pass the same `root` to MainPlayConfigData: the ladder asks for "Play/main0.bytes" and the
    // asset source looks for that path below `dir`. The folder is not created here, so this relies
    // on Write to do it. A failed ASSERT leaves just this helper, and the calling test goes on.
    void WriteLadder(const std::string& root, int count) {
        MainPlayConfigByte writer;
        writer.SetWholeCrossConfig(Levels(count));
        ASSERT_TRUE(writer.Write((dir / root).string()));
    }

    fs::path dir;
    // Paths in the order they were asked for, one entry per request, so a file served from memory
    // adds nothing.
    std::vector<std::string> loads;
    std::vector<std::string> unloads;
};

// A valid record has at least one row, 1 to 99 columns, exactly row x col letters and no answer
// twice. Empty answers are allowed.
TEST(SinglePlayConfigTest, ChecksTheShapeOfARecord) {
    struct Case {
        const char* name;
        int row, col;
        std::string letters;
        std::vector<std::string> answers;
        bool valid;
    };
    // The two É boards tell the ways of counting apart: "ÉÉÉÉ" is 4 characters in 8 bytes, so it
    // fits 2 x 2 and must not fit 2 x 4. INT_MAX x 99 does not fit an int, so the check has to
    // reject that board without relying on an int product.
    const Case cases[] = {
        {"plain", 3, 4, "ABCDEFGHIJKL", {"AB", "CD"}, true},
        {"widest board", 1, 99, std::string(99, 'A'), {}, true},
        {"column 100 would alias the next row's ids", 1, 100, std::string(100, 'A'), {}, false},
        {"no columns", 1, 0, "", {}, false},
        {"negative columns", 2, -3, "ABCDEF", {}, false},
        {"no rows", 0, 4, "", {}, false},
        {"letters too short", 3, 4, "ABCDEFGHIJK", {}, false},
        {"letters too long", 3, 4, "ABCDEFGHIJKLM", {}, false},
        // Counted in UTF-16 code units, not bytes: four two-byte letters fill a 2 x 2 board.
        {"letters counted as characters", 2, 2, "ÉÉÉÉ", {}, true},
        {"bytes are not characters", 2, 4, "ÉÉÉÉ", {}, false},
        {"row times col overflows int", INT_MAX, 99, "A", {}, false},
        {"repeated answer", 3, 4, "ABCDEFGHIJKL", {"AB", "CD", "AB"}, false},
    };
    for (const auto& c : cases) {
        SinglePlayConfig config;
        config.row = c.row;
        config.col = c.col;
        config.letters = c.letters;
        config.answers = c.answers;
        std::string why;
        EXPECT_EQ(config.IsValid(&why), c.valid) << c.name << ": " << why;
        // The reason is required for rejected records alone; for valid ones the text is not looked
        // at.
        if (!c.valid) {
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
}

// Follows one record through CopyConfig, to JSON and back. The source is changed right after the
// copy, so lists shared between the two would show up as a third answer.
TEST(SinglePlayConfigTest, CopyAndJsonKeepEveryField) {
    SinglePlayConfig source = Level("42", 2, 2);
    source.title = "Psalms of Praise";
    SinglePlayConfig copy;
    copy.CopyConfig(source);
    source.answers.push_back("ZZ");  // a change to one record never reaches the other
    EXPECT_EQ(copy.answers, (std::vector<std::string>{"AA", "AAA"}));

    engine::Json json = copy;
    EXPECT_EQ(json["letters"], "AAAA");
    EXPECT_EQ(json["bonus"], engine::Json::array({"AAA"}));
    SinglePlayConfig back = json.get<SinglePlayConfig>();
    EXPECT_EQ(back.id, "42");
    EXPECT_EQ(back.row, 2);
    EXPECT_EQ(back.col, 2);
    EXPECT_EQ(back.difficult, 1);
    EXPECT_EQ(back.title, "Psalms of Praise");
    EXPECT_EQ(back.answers, copy.answers);
    EXPECT_EQ(back.extras, copy.extras);
    EXPECT_EQ(back.bonus, copy.bonus);

    // A copy saved without some members reads the rest; a member of the wrong type is an error.
    SinglePlayConfig partial =
        engine::Json{{"id", "9"}, {"row", 1}, {"col", 2}, {"letters", "AB"}}.get<SinglePlayConfig>();
    EXPECT_EQ(partial.id, "9");
    EXPECT_TRUE(partial.answers.empty());
    EXPECT_TRUE(partial.IsValid());
    // The inner parentheses keep the commas between the braces from being taken as separators of
    // macro arguments.
    EXPECT_ANY_THROW((engine::Json{{"row", "two"}}.get<SinglePlayConfig>()));
}

// Goes through the save's own encoder instead of plain JSON. A member of the wrong type, here a
// string where a list belongs, makes TryDecode return false, whereas the direct JSON conversion
// throws.
TEST(SinglePlayConfigTest, SaveCopyUsesTheSavesMemberRules) {
    SinglePlayConfig config = Level("5", 1, 2);
    const std::string text = StoreSerializer::Encode(config);
    SinglePlayConfig back;
    ASSERT_TRUE(StoreSerializer::TryDecode(text, back));
    EXPECT_EQ(back.letters, "AA");
    EXPECT_EQ(back.answers, config.answers);
    EXPECT_EQ(back.bonus, config.bonus);
    SinglePlayConfig wrong;
    EXPECT_FALSE(StoreSerializer::TryDecode(R"({"answers": "AB"})", wrong));
}

// Scrambling XORs each byte with a key character, so the same call both hides and restores the
// bytes. The length of 97 is six whole keys of 15 and 7 bytes more, which also covers a key cut
// off at the end.
TEST_F(MainPlayConfigTest, ScramblingTwiceGivesThePlainBytes) {
    std::vector<uint8_t> plain(97);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 7);
    std::vector<uint8_t> bytes = plain;
    MainPlayConfigByte::Scramble(bytes);
    EXPECT_NE(bytes, plain);
    // The key repeats every 15 bytes: byte 15 is scrambled like byte 0.
    const std::string key = MainPlayConfigByte::CodeKeyStr();
    ASSERT_EQ(key.size(), 15u);
    EXPECT_EQ(bytes[0] ^ plain[0], uint8_t(key[0]));
    EXPECT_EQ(bytes[15] ^ plain[15], uint8_t(key[0]));
    EXPECT_EQ(bytes[16] ^ plain[16], uint8_t(key[1]));
    MainPlayConfigByte::Scramble(bytes);
    EXPECT_EQ(bytes, plain);
}

TEST_F(MainPlayConfigTest, TheKeyComesFromTheBuildSettings) {
    // XOR with zero leaves the key itself, so after scrambling a buffer of zeros shows the key
    // characters in order. That is why b[1] below must be '1', the second character of the
    // override.
    std::vector<uint8_t> a(30, 0);
    MainPlayConfigByte::Scramble(a);
    // Set after the first Scramble on purpose: the key has to be looked up again for the next
    // call, and one remembered from the first would make `a` and `b` equal.
    GameSettings::Override("CodeKeyStr", "0123456789abcde");
    std::vector<uint8_t> b(30, 0);
    MainPlayConfigByte::Scramble(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b[1], uint8_t('1'));

    // Without a key the bytes are parsed as they are, and the failure is logged.
    GameSettings::Override("CodeKeyStr", "");
    engine::LogCapture log;
    std::vector<uint8_t> c(30, 5);
    MainPlayConfigByte::Scramble(c);
    EXPECT_EQ(c, std::vector<uint8_t>(30, 5));
    EXPECT_TRUE(log.Contains("[MainPlayConfigByte]"));
}

// Pins the file format byte by byte. Integers take four bytes, lowest first, and each string is
// preceded by its length; changing the order or width of a field would make existing files
// unreadable.
TEST_F(MainPlayConfigTest, FileLayoutFieldByField) {
    SinglePlayConfig c;
    c.id = "7";
    c.row = 1;
    c.col = 2;
    c.difficult = 3;
    // Two characters for a 1 x 2 board but three UTF-8 bytes, so the length stored in the file is
    // 3 while the shape check counts 2.
    c.letters = "ÉA";
    c.title = "Ark";
    // Empty lists store a count of 0 and no strings.
    WholePlayConfig whole;
    whole.levels.push_back(std::make_shared<SinglePlayConfig>(c));
    MainPlayConfigByte writer;
    writer.SetWholeCrossConfig(std::move(whole));
    std::vector<uint8_t> bytes = writer.EncodeFile(0, 1);
    // EncodeFile returns scrambled bytes; a second pass gives the plain ones to compare with the
    // table.
    MainPlayConfigByte::Scramble(bytes);
    const std::vector<uint8_t> expected = {1, 0,    0,    0,    // count
                                           1, '7',              // id
                                           1, 0,    0,    0,    // row
                                           2, 0,    0,    0,    // col
                                           3, 0,    0,    0,    // difficult
                                           3, 0xC3, 0x89, 'A',  // letters, UTF-8 byte length
                                           3, 'A',  'r',  'k',  // title
                                           0, 0,    0,    0,    // answers
                                           0, 0,    0,    0,    // extras
                                           0, 0,    0,    0};   // bonus
    EXPECT_EQ(bytes, expected);

    MainPlayConfigByte reader;
    // Scrambled once more because Read expects the form stored on disk.
    MainPlayConfigByte::Scramble(bytes);
    ASSERT_TRUE(reader.Read(bytes));
    ASSERT_EQ(reader.LevelsCount(), 1);
    auto back = reader.GetLevelConfig(0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->letters, "ÉA");
    EXPECT_TRUE(back->answers.empty());
    EXPECT_TRUE(back->extras.empty());
    EXPECT_TRUE(back->bonus.empty());
}

// Levels go into main0, main1 and so on, a hundred each: 250 give files of 100, 100 and 50, while
// 200 give two full files and no empty third. With no levels there is no file at all.
TEST_F(MainPlayConfigTest, WriterSplitsIntoFilesOfAHundred) {
    struct Case {
        int levels;
        std::vector<int> counts;
    };
    for (const Case& c : {Case{250, {100, 100, 50}}, Case{200, {100, 100}}, Case{0, {}}}) {
        const fs::path folder = dir / ("set" + std::to_string(c.levels));
        fs::create_directories(folder);
        // A file left from a longer ladder. Write has to remove it, or levels that no longer exist
        // could still be read; the text file next to it must survive.
        engine::Files::WriteAll((folder / "main9.bytes").string(), "stale");
        engine::Files::WriteAll((folder / "notes.txt").string(), "kept");
        MainPlayConfigByte writer;
        writer.SetWholeCrossConfig(Levels(c.levels));
        ASSERT_TRUE(writer.Write(folder.string()));
        for (size_t f = 0; f < c.counts.size(); ++f) {
            auto text = engine::Files::ReadAll((folder / ("main" + std::to_string(f) + ".bytes")).string());
            ASSERT_TRUE(text) << c.levels << " levels, file " << f;
            std::vector<uint8_t> bytes(text->begin(), text->end());
            MainPlayConfigByte reader;
            ASSERT_TRUE(reader.Read(bytes));
            EXPECT_EQ(reader.LevelsCount(), c.counts[f]) << c.levels << " levels, file " << f;
            // File f starts at level f x 100 + 1, so main2 begins with id "201".
            EXPECT_EQ(reader.GetLevelConfig(0)->id, std::to_string(f * 100 + 1));
        }
        // No empty file after the last, stale level files gone, anything else left alone.
        EXPECT_FALSE(fs::exists(folder / ("main" + std::to_string(c.counts.size()) + ".bytes"))) << c.levels;
        EXPECT_FALSE(fs::exists(folder / "main9.bytes")) << c.levels;
        EXPECT_TRUE(fs::exists(folder / "notes.txt")) << c.levels;
    }
}

// A count of zero is a proper file and not a failure: Read succeeds, and every index asked for,
// including 0, yields null.
TEST_F(MainPlayConfigTest, ZeroCountFileHasNoLevel) {
    ByteArray writer;
    writer.WriteInt(0);
    std::vector<uint8_t> bytes = Scrambled(Plain(writer));
    MainPlayConfigByte reader;
    ASSERT_TRUE(reader.Read(bytes));
    EXPECT_EQ(reader.LevelsCount(), 0);
    for (int id : {-1, 0, 1, 99}) EXPECT_EQ(reader.GetLevelConfig(id), nullptr) << id;
}

// A file of one good record, then whatever `tail` writes.
std::vector<uint8_t> FileWith(int count, const std::function<void(ByteArray&)>& tail) {
    ByteArray w;
    // Written as given, whether or not that many records follow. The count includes the good
    // record below, so a sound file needs `tail` to add count - 1 more.
    w.WriteInt(count);
    w.WriteString("1");
    w.WriteInt(1);
    w.WriteInt(2);
    w.WriteInt(0);
    w.WriteString("AB");
    w.WriteString("T");
    w.WriteInt(1);
    w.WriteString("AB");
    w.WriteInt(0);
    w.WriteInt(0);
    tail(w);
    return Scrambled(w.Bytes());
}

// Appends a record in file order without checking it, so a test can write shapes that IsValid
// refuses. The id is fixed at "2", and the two closing zeros are empty extras and bonus lists.
void Record(ByteArray& w, int row, int col, const std::string& letters, std::vector<std::string> answers) {
    w.WriteString("2");
    w.WriteInt(row);
    w.WriteInt(col);
    w.WriteInt(0);
    w.WriteString(letters);
    w.WriteString("T");
    w.WriteInt(int32_t(answers.size()));
    for (auto& a : answers) w.WriteString(a);
    w.WriteInt(0);
    w.WriteInt(0);
}

// Read is all or nothing when the structure is broken. Each case first loads a good file, then a
// damaged one into the same reader, and the single record of the first must still be there.
TEST_F(MainPlayConfigTest, DamagedFilesLeaveThePreviousContent) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> good = FileWith(1, [](ByteArray&) {});
    // The last field is the four-byte bonus count, so cutting three bytes leaves one byte of it.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    const Case cases[] = {
        {"truncated", truncated},
        {"empty file", {}},
        {"count larger than the bytes could hold", FileWith(INT_MAX, [](ByteArray&) {})},
        {"negative count", FileWith(-1, [](ByteArray&) {})},
        {"answer count larger than the bytes left", FileWith(2,
                                                             [](ByteArray& w) {
                                                                 w.WriteString("2");
                                                                 // Row, column and difficulty are all 1, which fits
                                                                 // the single letter "A"; the list count that follows
                                                                 // is the only thing wrong.
                                                                 for (int i = 0; i < 3; ++i) w.WriteInt(1);
                                                                 w.WriteString("A");
                                                                 w.WriteString("T");
                                                                 // Claims 1,073,741,824 answers with no bytes behind
                                                                 // them. The count must be held against the remaining
                                                                 // bytes before any memory is set aside for it.
                                                                 w.WriteInt(1 << 30);
                                                             })},
        {"negative extra count", FileWith(2,
                                          [](ByteArray& w) {
                                              w.WriteString("2");
                                              for (int i = 0; i < 3; ++i) w.WriteInt(1);
                                              w.WriteString("A");
                                              w.WriteString("T");
                                              w.WriteInt(0);
                                              w.WriteInt(-5);
                                          })},
        {"string length past the end", FileWith(2,
                                                [](ByteArray& w) {
                                                    // Read as a length with seven bits per byte, these
                                                    // five bytes stand for 2,147,483,647. Adding that to
                                                    // the read position can overflow an int, so the end
                                                    // check must not depend on such a sum.
                                                    const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
                                                    w.WriteBytes(huge);
                                                })},
    };
    for (const auto& c : cases) {
        MainPlayConfigByte reader;
        // Read gets a copy, so `good` stays as built for the next case.
        std::vector<uint8_t> first = good;
        ASSERT_TRUE(reader.Read(first));
        // Capturing starts after the good file was read, so the message found below comes from the
        // damaged one.
        engine::LogCapture log;
        std::vector<uint8_t> bytes = c.bytes;
        EXPECT_FALSE(reader.Read(bytes)) << c.name;
        EXPECT_TRUE(log.Contains("[MainPlayConfigByte]")) << c.name;
        ASSERT_EQ(reader.LevelsCount(), 1) << c.name;
        EXPECT_EQ(reader.GetLevelConfig(0)->id, "1") << c.name;
    }
}

// A record that can be read but has a bad shape costs only itself, unlike the structural damage
// above, which rejects the file. The bad record sits between two good ones to show that reading
// carries on at the right byte.
TEST_F(MainPlayConfigTest, HostileRecordsAreRejectedOneByOne) {
    struct Case {
        const char* name;
        int row, col;
        std::string letters;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"col 100", 1, 100, std::string(100, 'A'), {}},
        {"col 0", 1, 0, "", {}},
        {"row 0", 0, 3, "", {}},
        {"letters short", 2, 2, "ABC", {}},
        {"repeated answer", 1, 2, "AB", {"AB", "AB"}},
        // Broken bytes read as U+FFFD, and the two answers become one.
        {"answers equal once broken bytes are replaced", 1, 2, "AB", {"A\xff", "A\xfe"}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = FileWith(3, [&](ByteArray& w) {
            Record(w, c.row, c.col, c.letters, c.answers);
            Record(w, 1, 3, "ABC", {"ABC"});
        });
        engine::LogCapture log;
        MainPlayConfigByte reader;
        ASSERT_TRUE(reader.Read(bytes)) << c.name;
        // Record numbers stay those of the file; the bad one reads as none.
        ASSERT_EQ(reader.LevelsCount(), 3) << c.name;
        EXPECT_TRUE(reader.GetLevelConfig(0)) << c.name;
        EXPECT_FALSE(reader.GetLevelConfig(1)) << c.name;
        ASSERT_TRUE(reader.GetLevelConfig(2)) << c.name;
        EXPECT_EQ(reader.GetLevelConfig(2)->letters, "ABC") << c.name;
        // One message per bad record; the good neighbours log nothing.
        EXPECT_EQ(log.Count("[MainPlayConfigByte]"), 1u) << c.name;
    }
}

TEST_F(MainPlayConfigTest, MissingFileIsLoggedAndReadsNothing) {
    engine::LogCapture log;
    MainPlayConfigByte reader;
    EXPECT_FALSE(reader.LoadLevelConfig("Local/Config/Game/Play_pf/main3.bytes"));
    EXPECT_TRUE(log.Contains("[PlayConfigByte] LoadLevelConfig by bundle failed!!!"));
    EXPECT_EQ(reader.LevelsCount(), 0);
    // Nothing was loaded, so there is nothing to release.
    EXPECT_TRUE(unloads.empty());
}

// Levels up to 6730 map to themselves; beyond that the 4730 levels from 2001 to 6730 repeat. Level
// 11460 is 6730 + 4730 and lands on 6730 again, and 11461 starts the next round at 2001. File and
// record are the quotient and remainder of (real - 1) / 100: 6730 gives file 67, record 29.
TEST(MainPlayConfigDataTest, LadderIndexFileAndRecord) {
    MainPlayConfigData ladder("Local/Config/Game/Play_pf", 6730);
    struct Case {
        int level, real, file, record;
    };
    const Case cases[] = {
        {1, 1, 0, 0},          {99, 99, 0, 98},      {100, 100, 0, 99},    {101, 101, 1, 0},
        {2001, 2001, 20, 0},   {6730, 6730, 67, 29}, {6731, 2001, 20, 0},  {6732, 2002, 20, 1},
        {11460, 6730, 67, 29}, {11461, 2001, 20, 0}, {16191, 2001, 20, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ladder.GetRealIndex(c.level), c.real) << c.level;
        EXPECT_EQ(ladder.GetFileId(c.level), c.file) << c.level;
        EXPECT_EQ(ladder.GetRecordIndex(c.level), c.record) << c.level;
        EXPECT_EQ(ladder.GetLevelConfigIndex(c.level), c.level);
    }
    EXPECT_EQ(ladder.GetFilePath(20), "Local/Config/Game/Play_pf/main20.bytes");
    // Far past the end the repeat still lands inside the range, without overflow.
    EXPECT_GE(ladder.GetRealIndex(INT_MAX), 2001);
    EXPECT_LE(ladder.GetRealIndex(INT_MAX), 6730);
    // Levels start at 1. Level 0 has no file, and asking for its record returns null.
    EXPECT_EQ(ladder.GetFileId(0), -1);
    EXPECT_EQ(ladder.GetLevelConfig(0), nullptr);
}

// The ladder loads a file when a level in it is first asked for and keeps it until another is
// needed. Levels 99 and 100 share main0 and cause one load; 101 is the first record of main1.
TEST_F(MainPlayConfigTest, OneFileInMemoryAtATime) {
    WriteLadder("Play", 250);
    MainPlayConfigData ladder("Play", 250);
    EXPECT_EQ(ladder.CurrentFileId(), -1);
    EXPECT_EQ(ladder.GetLevelConfig(99)->id, "99");
    EXPECT_EQ(ladder.GetLevelConfig(100)->id, "100");
    EXPECT_EQ(loads, std::vector<std::string>{"Play/main0.bytes"});
    // Asks about the file in memory and loads nothing, so level 101 is reported absent although
    // its file exists.
    EXPECT_TRUE(ladder.CheckCurrentFileHasLevel(1));
    EXPECT_FALSE(ladder.CheckCurrentFileHasLevel(101));
    auto kept = ladder.GetLevelConfig(100);
    EXPECT_EQ(ladder.GetLevelConfig(101)->id, "101");
    EXPECT_EQ(loads.back(), "Play/main1.bytes");
    // A record handed out stays valid after its file was dropped.
    EXPECT_EQ(kept->id, "100");
    // Every loaded asset is released again.
    EXPECT_EQ(unloads, loads);
    // A short last file: 250 levels end at record 49 of main2.
    EXPECT_EQ(ladder.GetLevelConfig(250)->id, "250");

    // A clone takes over the root path but starts with no file in memory.
    auto clone = ladder.Clone();
    EXPECT_EQ(clone->RootPath(), "Play");
    EXPECT_EQ(clone->CurrentFileId(), -1);
}

TEST_F(MainPlayConfigTest, AFileThatFailsToLoadNeverServesAnotherFilesRecords) {
    WriteLadder("Play", 250);
    fs::remove(dir / "Play" / "main1.bytes");
    MainPlayConfigData ladder("Play", 250);
    // Level 5 is record 4 of main0 and level 105 is record 4 of main1. If the failed load left
    // main0 in place as the current file, the next request would return level 5 under the number
    // 105.
    ASSERT_TRUE(ladder.GetLevelConfig(5));
    engine::LogCapture log;
    EXPECT_EQ(ladder.GetLevelConfig(105), nullptr);
    EXPECT_TRUE(log.Contains("[PlayConfigByte] LoadLevelConfig by bundle failed!!!"));
    EXPECT_FALSE(ladder.CheckCurrentFileHasLevel(105));
    EXPECT_FALSE(ladder.CheckAllLevel());
    // Once the file is back, the next ask loads it.
    WriteLadder("Play", 250);
    EXPECT_EQ(ladder.GetLevelConfig(105)->id, "105");
    EXPECT_TRUE(ladder.CheckAllLevel());
}

// Runs the mapping against the generated assets in place of the temporary folder. Ids in the "ps"
// set carry that prefix, so a record from the wrong set is noticed.
TEST_F(MainPlayConfigTest, ShippedLadderAnswersTheLevelsOfTheMapping) {
    MainPlayConfigByte::SetAssetSource({[this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                            loads.push_back(path);
                                            auto text =
                                                engine::Files::ReadAll(std::string(WS_GENERATED_ASSETS) + "/" + path);
                                            if (!text) return std::nullopt;
                                            return std::vector<uint8_t>(text->begin(), text->end());
                                        },
                                        {}});
    for (const char* root : {"Local/Config/Game/Play_pf", "Local/Config/Game/Play_ps"}) {
        MainPlayConfigData ladder(root, 6730);
        const std::string prefix = std::string(root).ends_with("ps") ? "ps" : "";
        struct Case {
            int level;
            int real;
        };
        for (const Case& c :
             {Case{1, 1}, Case{100, 100}, Case{101, 101}, Case{6730, 6730}, Case{6731, 2001}, Case{11461, 2001}}) {
            auto level = ladder.GetLevelConfig(c.level);
            ASSERT_TRUE(level) << root << " " << c.level;
            EXPECT_EQ(level->id, prefix + std::to_string(c.real)) << root << " " << c.level;
            EXPECT_TRUE(level->IsValid()) << root << " " << c.level;
        }
        // The last case, 11461, maps to level 2001, and (2001 - 1) / 100 is file 20.
        EXPECT_EQ(loads.back(), std::string(root) + "/main20.bytes");
        // The current level as the save holds it.
        auto store = std::make_unique<StoreRoot>();
        store->Init();
        store->Play->LevelIndex = 6730;
        // The store must be installed before the stage is used, as the ladder takes the level
        // number from there through StageData.
        StoreRoot::SetInst(std::move(store));
        StageData stage;
        auto current = ladder.GetLevelConfig(stage);
        // Removed before the ASSERT, which leaves the test on failure and would otherwise keep
        // this store installed for the tests after it.
        StoreRoot::SetInst(nullptr);
        ASSERT_TRUE(current);
        EXPECT_EQ(current->id, prefix + "6730");
        EXPECT_TRUE(ladder.CheckAllLevel()) << root;
    }
}

}  // namespace
}  // namespace game
