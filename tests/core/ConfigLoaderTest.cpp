/*
 * Checks how a config container is split into entries and turned into typed tables. The tests
 * assemble bytes in memory, pass them to LoadConfig, then read the static tables and the captured
 * log. Two outcomes are kept apart: a fault inside one entry's body is logged and loading goes on
 * with the following entry, while an unreadable header ends the load with false and leaves earlier
 * tables built. The tables are static, so loops over cases call ClearTables before loading again.
 */
#include <climits>

#include "ConfigTestSupport.h"
#include "core/ConfigLoader.h"
#include "core/config/ConfChapter.h"
#include "core/config/ConfSound.h"

using namespace config_test;
using game::ConfChapter;
using game::ConfigLoader;
using game::ConfSound;

namespace {

class ConfigLoaderTest : public ConfigFixture {};

// A row is a four-byte id followed by a string with a four-byte length in front, so SoundRow(7,
// "x") is 4 + 4 + 1 = 9 bytes.
Bytes SoundRow(int id, std::string_view clip) {
    game::ByteArray b;
    b.WriteInt(id);
    b.WriteUTF(clip);
    return b.Bytes();
}

Bytes SoundEntry() {
    return Entry("sound", 1, SoundRow(7, "Local/Sound/RewardShow.wav"));
}

void ExpectChapter(int id, int levelIndex, int levelCount) {
    const ConfChapter* c = ConfChapter::Get(id);
    ASSERT_NE(c, nullptr) << "chapter " << id;
    EXPECT_EQ(c->LevelIndex, levelIndex);
    EXPECT_EQ(c->LevelCount, levelCount);
}

}  // namespace

TEST_F(ConfigLoaderTest, RegistersTheFourteenTablesInFileOrder) {
    const char* keys[] = {
        "coinstyle", "butterflywhole", "butterfly", "assetlocalize", "sound",    "journeychest",     "journeymap",
        "bgold",     "bgmonth",        "bg",        "chapter",       "language", "puppydailyreward", "color"};
    const auto& tables = game::Configs::Tables();
    ASSERT_EQ(tables.size(), std::size(keys));
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].Key, keys[i]);
        EXPECT_NE(ConfigLoader::GetLoaderItem(keys[i]), nullptr) << keys[i];
    }
}

TEST_F(ConfigLoaderTest, RegisteringTwiceKeepsTheFirstBuilder) {
    game::Configs::Init();  // a second start-up path must not break registration
    // Add answers false for a key already taken. The load that follows proves the stored builder
    // is still the first one, since the second would fail the test as soon as it ran.
    EXPECT_FALSE(ConfigLoader::Add("chapter", [](ConfigLoader*) { FAIL() << "second builder ran"; }));
    EXPECT_TRUE(_log.Contains("chapter"));

    EXPECT_TRUE(ConfigLoader::LoadConfig(Entry("chapter", 1, Ints({1, 1, 30}))));
    ExpectChapter(1, 1, 30);
}

TEST_F(ConfigLoaderTest, BuildsTwoChapterRowsOfThreeInts) {
    EXPECT_TRUE(ConfigLoader::LoadConfig(Entry("chapter", 2, Ints({1, 1, 30, 2, 31, 40}))));
    ASSERT_TRUE(ConfChapter::Data);
    EXPECT_EQ(ConfChapter::Data->Count(), 2u);
    ExpectChapter(1, 1, 30);
    ExpectChapter(2, 31, 40);
    EXPECT_EQ(ConfChapter::Get(3), nullptr);
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(ConfigLoaderTest, ZeroLengthBodyIsLoggedAndTheNextEntryLoads) {
    Bytes file = Concat({RawEntry("sound", 3, 0, {}), Entry("chapter", 1, Ints({1, 1, 30}))});
    EXPECT_TRUE(ConfigLoader::LoadConfig(file));
    EXPECT_TRUE(_log.Contains("ConfigLoadError: Config sound cannot load, length 0"));
    EXPECT_FALSE(ConfSound::Data);
    ExpectChapter(1, 1, 30);
}

TEST_F(ConfigLoaderTest, BodyEndingMidRowKeepsTheCompleteRows) {
    // Eight ints make 32 bytes: two rows of 12 and 8 left over. Reading the third LevelCount runs
    // out of bytes, so row 3 is not added while rows 1 and 2 stay.
    Bytes body = Ints({1, 1, 30, 2, 31, 40, 3, 71});  // third row lacks its LevelCount
    Bytes file = Concat({Entry("chapter", 3, body), SoundEntry()});
    EXPECT_TRUE(ConfigLoader::LoadConfig(file));
    EXPECT_TRUE(_log.Contains("ConfigLoadError: Read buff of [chapter] error. \n Exception: "));
    ASSERT_TRUE(ConfChapter::Data);
    EXPECT_EQ(ConfChapter::Data->Count(), 2u);
    EXPECT_EQ(ConfChapter::Get(3), nullptr);
    ASSERT_NE(ConfSound::Get(7), nullptr);
    EXPECT_EQ(ConfSound::Get(7)->Clip, "Local/Sound/RewardShow.wav");
}

TEST_F(ConfigLoaderTest, UnregisteredTableIsLoggedAndTheOthersLoad) {
    // Two ints give the length 8 in the message. An unknown key costs just its own body, which is
    // passed over to reach the sound entry.
    Bytes file = Concat({Entry("chapter", 1, Ints({1, 1, 30})), Entry("mystery", 1, Ints({5, 6})), SoundEntry()});
    EXPECT_TRUE(ConfigLoader::LoadConfig(file));
    EXPECT_TRUE(_log.Contains("ConfigLoadError: Config mystery cannot load, length 8"));
    ExpectChapter(1, 1, 30);
    EXPECT_NE(ConfSound::Get(7), nullptr);
}

TEST_F(ConfigLoaderTest, RowCountOnlySizesTheTable) {
    // Rows are read until the body runs out: 24 bytes hold two rows whatever count the header
    // claims. INT_MAX and the negative values check that the count is not taken directly as an
    // allocation size.
    for (int count : {0, 1, 100, -5, INT_MAX, INT_MIN}) {
        game::Configs::ClearTables();
        EXPECT_TRUE(ConfigLoader::LoadConfig(Entry("chapter", count, Ints({1, 1, 30, 2, 31, 40})))) << count;
        ASSERT_TRUE(ConfChapter::Data) << count;
        EXPECT_EQ(ConfChapter::Data->Count(), 2u) << count;
    }
}

TEST_F(ConfigLoaderTest, DuplicateIdEndsThatTableOnly) {
    // The second row repeats ID 1, which stops the chapter builder: row 1 keeps its 30 levels and
    // the later ID 2 is not added. Part of the 36-byte body is left unread, yet sound loads, so
    // the next entry is located by the declared length, not by where the builder stopped.
    Bytes file = Concat({Entry("chapter", 3, Ints({1, 1, 30, 1, 31, 40, 2, 71, 50})), SoundEntry()});
    EXPECT_TRUE(ConfigLoader::LoadConfig(file));
    EXPECT_TRUE(_log.Contains("Read buff of [chapter]"));
    EXPECT_EQ(ConfChapter::Data->Count(), 1u);
    ExpectChapter(1, 1, 30);
    EXPECT_NE(ConfSound::Get(7), nullptr);
}

TEST_F(ConfigLoaderTest, DamagedFieldLengthsInRowsAreRejected) {
    // butterflywhole rows start with an id and an int array; each case damages the array count or a
    // string length. None may allocate what the count claims.
    struct Case {
        const char* name;
        const char* key;
        Bytes body;
    };
    // The int after the id 0 is the damaged length. With a count of 3 the array needs 12 bytes but
    // 8 remain. INT_MAX elements of four bytes exceed a 32-bit size, so a bounds check that
    // multiplied in int would overflow.
    const Case cases[] = {
        {"negative array count", "butterflywhole", Ints({0, -1})},
        {"huge array count", "butterflywhole", Ints({0, INT_MAX, 1, 2})},
        {"array count past body", "butterflywhole", Ints({0, 3, 1, 2})},
        {"negative string length", "sound", Ints({0, -2})},
        {"huge string length", "sound", Ints({0, INT_MAX, 0x41414141})},
    };
    for (const auto& c : cases) {
        game::Configs::ClearTables();
        _log.Clear();
        EXPECT_TRUE(ConfigLoader::LoadConfig(Concat({Entry(c.key, 1, c.body), Entry("chapter", 1, Ints({1, 1, 30}))})))
            << c.name;
        EXPECT_TRUE(_log.Contains(std::string("Read buff of [") + c.key + "]")) << c.name;
        ExpectChapter(1, 1, 30);
        size_t rows = std::string_view(c.key) == "sound" ? game::Configs::Find("sound")->RowCount()
                                                         : game::Configs::Find("butterflywhole")->RowCount();
        EXPECT_EQ(rows, 0u) << c.name;
    }
}

TEST_F(ConfigLoaderTest, TruncatedHeaderStopsTheLoadAndKeepsEarlierTables) {
    Bytes first = Entry("chapter", 1, Ints({1, 1, 30}));
    Bytes second = SoundEntry();
    // This makes 17 bytes, and cuts 1 to 16 end the file inside the key length, the key, the row
    // count or the body length. Zero is left out because the file would then end cleanly after
    // chapter, and 17 because the header would be whole.
    size_t headerLength = 4 + 5 + 4 + 4;  // "sound" key, count, length
    for (size_t cut = 1; cut < headerLength; ++cut) {
        game::Configs::ClearTables();
        _log.Clear();
        Bytes file = first;
        file.insert(file.end(), second.begin(), second.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(ConfigLoader::LoadConfig(file)) << "cut " << cut;
        EXPECT_TRUE(_log.Contains("ConfigLoadError: Read config header error")) << "cut " << cut;
        ExpectChapter(1, 1, 30);
        EXPECT_FALSE(ConfSound::Data);
    }
}

TEST_F(ConfigLoaderTest, HostileHeadersAreRejectedWithoutLargeAllocations) {
    // AddressSanitizer fails the test on an allocation of gigabytes, so these also prove that the lengths
    // are checked before anything is sized by them.
    game::ByteArray hugeKey;
    hugeKey.WriteInt(INT_MAX);
    hugeKey.WriteUTF("x");
    game::ByteArray negativeKey;
    // Added to the read position, -4 would step back onto the length field just read, so a
    // negative length has to be refused before it moves the reader.
    negativeKey.WriteInt(-4);
    negativeKey.WriteInt(0);
    struct Case {
        const char* name;
        Bytes tail;
    };
    const Case cases[] = {
        {"key length huge", hugeKey.Bytes()},
        {"key length negative", negativeKey.Bytes()},
        {"body length negative", RawEntry("sound", 1, -1, SoundRow(7, "x"))},
        {"body length min", RawEntry("sound", 1, INT_MIN, SoundRow(7, "x"))},
    };
    for (const auto& c : cases) {
        game::Configs::ClearTables();
        _log.Clear();
        Bytes file = Concat({Entry("chapter", 1, Ints({1, 1, 30})), c.tail});
        EXPECT_FALSE(ConfigLoader::LoadConfig(file)) << c.name;
        EXPECT_TRUE(_log.Contains("ConfigLoadError: Read config header error")) << c.name;
        ExpectChapter(1, 1, 30);
        EXPECT_FALSE(ConfSound::Data) << c.name;
    }
}

TEST_F(ConfigLoaderTest, OversizedBodyLengthTakesWhatIsLeft) {
    // A body length past the end reads the bytes that remain, as the format's "up to L bytes" says.
    Bytes file = Concat({Entry("sound", 1, SoundRow(1, "Local/Sound/Game.wav")),
                         RawEntry("chapter", 2, INT_MAX, Ints({1, 1, 30, 2, 31, 40}))});
    // Chapter goes last because its claimed length takes in everything behind it. 24 bytes remain,
    // hence two rows and a true result; a negative length, by contrast, counts as a header error.
    EXPECT_TRUE(ConfigLoader::LoadConfig(file));
    EXPECT_EQ(ConfChapter::Data->Count(), 2u);
    EXPECT_NE(ConfSound::Get(1), nullptr);
}

TEST_F(ConfigLoaderTest, NoDataIsLogged) {
    EXPECT_FALSE(ConfigLoader::LoadConfig(Bytes{}));
    EXPECT_TRUE(_log.Contains("ConfigLoadError: Byte is null"));
}

TEST_F(ConfigLoaderTest, BuilderWithoutLoaderMakesAnEmptyTable) {
    // An empty table differs from an unbuilt one: Data is set, and Get can be asked and gives null
    // for an id it lacks.
    ConfChapter::Create(nullptr);
    ASSERT_TRUE(ConfChapter::Data);
    EXPECT_EQ(ConfChapter::Data->Count(), 0u);
    EXPECT_EQ(ConfChapter::Get(1), nullptr);
}

TEST_F(ConfigLoaderTest, TablesKeepFileOrder) {
    // The colour round robin walks the table in file order, whatever the ids.
    EXPECT_TRUE(ConfigLoader::LoadConfig(Entry("chapter", 4, Ints({9, 0, 1, 4, 0, 1, 7, 0, 1, 1, 0, 1}))));
    // The ids are neither ascending nor descending, so a table that iterated by sorted key would
    // give 1, 4, 7, 9 and fail here.
    std::vector<int> ids;
    for (const auto& row : *ConfChapter::Data) ids.push_back(row.ID);
    EXPECT_EQ(ids, (std::vector<int>{9, 4, 7, 1}));
}

TEST_F(ConfigLoaderTest, ThrowawayTableCanBeRegisteredAndRemoved) {
    int rows = 0;
    ASSERT_TRUE(ConfigLoader::Add("scratch", [&](ConfigLoader* loader) {
        while (loader->Next()) {
            loader->GetInt("ID");
            ++rows;
        }
    }));
    EXPECT_TRUE(ConfigLoader::LoadConfig(Entry("scratch", 2, Ints({1, 2}))));
    EXPECT_EQ(rows, 2);
    // The builder refers to the local rows and the registry outlives this test, so the entry has
    // to be removed before returning.
    EXPECT_TRUE(ConfigLoader::Remove("scratch"));
    EXPECT_EQ(ConfigLoader::GetLoaderItem("scratch"), nullptr);
}
