/*
 * Checks that JSON tables written to the binary config file come back unchanged through the
 * loader, and that bad sources are refused with a message naming the fault. For the round trip,
 * WriteConfig produces the bytes, LoadFromBytes fills the static tables, and the rows are compared
 * with the JSON parsed again from disk. The failure tests give WriteTableBody single tables, or
 * WriteConfig a directory in which one file is damaged step by step.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "ConfigTestSupport.h"
#include "core/ConfigWriter.h"
#include "core/config/ConfAssetLocalize.h"
#include "core/config/ConfBg.h"
#include "core/config/ConfBgMonth.h"
#include "core/config/ConfBgOld.h"
#include "core/config/ConfButterfly.h"
#include "core/config/ConfButterflyWhole.h"
#include "core/config/ConfChapter.h"
#include "core/config/ConfCoinStyle.h"
#include "core/config/ConfColor.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/config/ConfLanguage.h"
#include "core/config/ConfPuppyDailyReward.h"
#include "core/config/ConfSound.h"
#include "engine/io/Files.h"

using namespace config_test;
using engine::Json;
using game::ConfigWriter;

namespace {

class ConfigWriterTest : public ConfigFixture {};

const std::string kTables = std::string(WS_SOURCE_DIR) + "/assets/Tables";

// An unreadable file gives a null Json, which fails the is_array check in ExpectRoundTrip instead
// of being taken for an empty table.
Json ReadTable(std::string_view key) {
    auto text = engine::Files::ReadAll(kTables + "/" + std::string(key) + ".json");
    return text ? Json::parse(*text) : Json();
}

// Reads the field through its member pointer, and the member's type decides the comparison. Floats
// get a small tolerance, because a decimal such as 0.1 has no exact binary form and may be rounded
// differently on its two ways here; the remaining types must match exactly.
template <class Row, class T>
void ExpectField(const Row& row, const Json& source, size_t i, const game::ConfigField<Row, T>& field) {
    const Json& want = source[std::string(field.Name)];
    const T& got = row.*field.Ptr;
    if constexpr (std::is_same_v<T, float>) {
        EXPECT_FLOAT_EQ(got, want.get<float>()) << field.Name << " row " << i;
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
        auto w = want.get<std::vector<float>>();
        // A size mismatch returns here, before the loop can index past the end of got.
        ASSERT_EQ(got.size(), w.size()) << field.Name << " row " << i;
        for (size_t k = 0; k < w.size(); ++k) EXPECT_FLOAT_EQ(got[k], w[k]) << field.Name << " row " << i;
    } else {
        EXPECT_EQ(got, want.get<T>()) << field.Name << " row " << i;
    }
}

// Every row read back equals its source object, field by field, in file order.
template <class Row>
void ExpectRoundTrip() {
    // Adds the table key to failures reported below, as the field messages name just the field and
    // the row.
    SCOPED_TRACE(std::string(Row::Key));
    Json rows = ReadTable(Row::Key);
    ASSERT_TRUE(rows.is_array());
    ASSERT_TRUE(Row::Data);
    ASSERT_EQ(Row::Data->Count(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = Row::Data->Rows()[i];
        // Fields() yields a tuple; apply unpacks it and the comma fold calls ExpectField for one
        // field after another. A size mismatch inside ExpectField ends that field's check alone,
        // and the others still run.
        std::apply([&](const auto&... field) { (ExpectField(row, rows[i], i, field), ...); }, Row::Fields());
    }
}

}  // namespace

TEST_F(ConfigWriterTest, EveryTableReadsBackAsWritten) {
    std::string error;
    auto bytes = ConfigWriter::WriteConfig(kTables, &error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(game::ConfigMgr::LoadFromBytes(*bytes));
    EXPECT_TRUE(_log.Errors().empty());
    // One call for each of the fourteen tables. A new table is not compared with its source until
    // it gets a line here.
    ExpectRoundTrip<game::ConfCoinStyle>();
    ExpectRoundTrip<game::ConfButterflyWhole>();
    ExpectRoundTrip<game::ConfButterfly>();
    ExpectRoundTrip<game::ConfAssetLocalize>();
    ExpectRoundTrip<game::ConfSound>();
    ExpectRoundTrip<game::ConfJourneyChest>();
    ExpectRoundTrip<game::ConfJourneyMap>();
    ExpectRoundTrip<game::ConfBgOld>();
    ExpectRoundTrip<game::ConfBgMonth>();
    ExpectRoundTrip<game::ConfBg>();
    ExpectRoundTrip<game::ConfChapter>();
    ExpectRoundTrip<game::ConfLanguage>();
    ExpectRoundTrip<game::ConfPuppyDailyReward>();
    ExpectRoundTrip<game::ConfColor>();
}

TEST_F(ConfigWriterTest, BuildOutputMatchesTheSources) {
    auto built = engine::Files::ReadAll(std::string(WS_GENERATED_ASSETS) + "/Local/Config/Excel/config.bytes");
    ASSERT_TRUE(built);
    auto fresh = ConfigWriter::WriteConfig(kTables);
    ASSERT_TRUE(fresh);
    // The comparison is byte for byte: changing a source table or the format without rebuilding
    // the asset fails here, and so would a writer whose output varied between runs.
    EXPECT_EQ(*built, std::string(fresh->begin(), fresh->end()));
}

TEST_F(ConfigWriterTest, RejectsMalformedRows) {
    const game::ConfigTableInfo* butterfly = game::Configs::Find("butterflywhole");
    const game::ConfigTableInfo* chapter = game::Configs::Find("chapter");
    const game::ConfigTableInfo* sound = game::Configs::Find("sound");
    ASSERT_TRUE(butterfly && chapter && sound);
    struct Case {
        const char* name;
        const game::ConfigTableInfo* table;
        const char* json;
        const char* expected;  // a fragment of the error
    };
    // Row and element numbers in the messages count from 0. 2147483648 is one above the largest
    // 32-bit int, and 1e39 fits a double but exceeds the float maximum of about 3.4e38. The row
    // with "clip" also lacks Clip, so its expected text requires the unknown name to be reported
    // ahead of the missing field.
    const Case cases[] = {
        {"not an array", chapter, R"({"ID": 1})", "expected an array of rows"},
        {"row not an object", chapter, R"([[1, 1, 30]])", "row 0: expected an object"},
        {"missing field", chapter, R"([{"ID": 1, "LevelIndex": 1}])", "field LevelCount: missing"},
        {"unknown field", chapter, R"([{"ID": 1, "LevelIndex": 1, "LevelCount": 3, "Levels": 3}])", "unknown field"},
        {"misspelt field", sound, R"([{"ID": 1, "clip": "a"}])", "unknown field \"clip\""},
        {"fraction for int", chapter, R"([{"ID": 1, "LevelIndex": 1.5, "LevelCount": 3}])", "expected an integer"},
        {"text for int", chapter, R"([{"ID": "1", "LevelIndex": 1, "LevelCount": 3}])", "expected an integer"},
        {"int too big", chapter, R"([{"ID": 2147483648, "LevelIndex": 1, "LevelCount": 3}])", "32-bit range"},
        {"int too small", chapter, R"([{"ID": -2147483649, "LevelIndex": 1, "LevelCount": 3}])", "32-bit range"},
        {"number for string", sound, R"([{"ID": 1, "Clip": 5}])", "expected a string"},
        {"duplicate id", chapter,
         R"([{"ID": 1, "LevelIndex": 1, "LevelCount": 3}, {"ID": 1, "LevelIndex": 4, "LevelCount": 3}])",
         "row 1: duplicate ID 1"},
        {"scalar for array", butterfly,
         R"([{"ID":0,"OpenTime":5,"HatchProbability":[1],"HatchNeedCount":[1],"HatchNeedCountFromScene":1,
              "RepeatExchangeTokenCount":1,"StarRatingMax":1,"UnlockNeedToken":1,"UpgradeNeedToken":[1],
              "ContinueRepeatMaxCount":1,"SampleSceneButterflyCount":1,"SceneShowMaxCount":1,
              "LevelChrysalisCounts":[2]}])",
         "OpenTime: expected an array"},
        {"text in int array", butterfly,
         R"([{"ID":0,"OpenTime":[5,"6"],"HatchProbability":[1],"HatchNeedCount":[1],"HatchNeedCountFromScene":1,
              "RepeatExchangeTokenCount":1,"StarRatingMax":1,"UnlockNeedToken":1,"UpgradeNeedToken":[1],
              "ContinueRepeatMaxCount":1,"SampleSceneButterflyCount":1,"SceneShowMaxCount":1,
              "LevelChrysalisCounts":[2]}])",
         "OpenTime[1]: expected an integer"},
        {"float out of range", butterfly,
         R"([{"ID":0,"OpenTime":[5],"HatchProbability":[1e39],"HatchNeedCount":[1],"HatchNeedCountFromScene":1,
              "RepeatExchangeTokenCount":1,"StarRatingMax":1,"UnlockNeedToken":1,"UpgradeNeedToken":[1],
              "ContinueRepeatMaxCount":1,"SampleSceneButterflyCount":1,"SceneShowMaxCount":1,
              "LevelChrysalisCounts":[2]}])",
         "HatchProbability[0]: number out of float range"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that text from an earlier case cannot match.
        std::string error;
        EXPECT_FALSE(ConfigWriter::WriteTableBody(*c.table, Json::parse(c.json), &error)) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(ConfigWriterTest, EmptyTableWritesAnEmptyBody) {
    // An empty body is still a value, whereas a failure gives none. WriteTableBody accepts a table
    // without rows, while WriteConfig refuses one, as the next test shows.
    auto body = ConfigWriter::WriteTableBody(*game::Configs::Find("chapter"), Json::array());
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->empty());
}

TEST_F(ConfigWriterTest, MissingOrBrokenTableFileFailsTheWholeFile) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("configwriter-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& t : game::Configs::Tables()) {
        std::filesystem::copy_file(kTables + "/" + std::string(t.Key) + ".json", dir / (std::string(t.Key) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string error;
    // The untouched copy has to pass first; otherwise the failures below could stem from something
    // other than color.json.
    EXPECT_TRUE(ConfigWriter::WriteConfig(dir.string(), &error)) << error;

    // The array is cut off after its first field, so parsing fails and the error must name the
    // file. The other thirteen tables stay good, yet no bytes are returned: one bad table is
    // enough to refuse the whole config.
    ASSERT_TRUE(engine::Files::WriteAll((dir / "color.json").string(), "[{\"ID\": 1,"));
    EXPECT_FALSE(ConfigWriter::WriteConfig(dir.string(), &error));
    EXPECT_NE(error.find("color.json"), std::string::npos) << error;

    ASSERT_TRUE(engine::Files::WriteAll((dir / "color.json").string(), "[]"));
    EXPECT_FALSE(ConfigWriter::WriteConfig(dir.string(), &error));
    EXPECT_NE(error.find("color.json: the table has no rows"), std::string::npos) << error;

    std::filesystem::remove(dir / "color.json");
    EXPECT_FALSE(ConfigWriter::WriteConfig(dir.string(), &error));
    EXPECT_NE(error.find("color.json: cannot read"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
