/*
 * Checks how levels are mapped to verse sections from the chapter table, and how config bytes
 * reach the loader. The mapping tests load bytes directly with LoadFromBytes; the others call
 * Init, which asks the asset source for the file and passes what it gets to the loader. Where the
 * table or the level cannot be used, the mapping answers (1, 1) and logs.
 */
#include <climits>

#include "ConfigTestSupport.h"
#include "core/ConfigMgr.h"
#include "core/config/ConfChapter.h"
#include "core/config/ConfSound.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

using namespace config_test;
using game::ConfChapter;
using game::ConfigMgr;

namespace {

using ConfigMgrTest = ConfigFixture;

const std::string kConfigFile = std::string(WS_GENERATED_ASSETS) + "/Local/Config/Excel/config.bytes";

}  // namespace

TEST_F(ConfigMgrTest, MapsLevelsToVerseSections) {
    ASSERT_TRUE(ConfigMgr::LoadFromBytes(ChapterEntry({30, 40, 50})));
    struct Case {
        int level, section, inSection;
    };
    // Counts 30, 40 and 50 cover levels 1-30, 31-70 and 71-120; from 121 on, sections of 50
    // repeat. For level 1000, 1000 - 121 = 879, which gives section 4 + 879 / 50 = 21 and place
    // 879 % 50 + 1 = 30. INT_MAX would overflow if anything were added to the level first.
    const Case cases[] = {
        {1, 1, 1},
        {15, 1, 15},
        {30, 1, 30},
        {31, 2, 1},
        {70, 2, 40},
        {71, 3, 1},
        {120, 3, 50},
        {121, 4, 1},
        {170, 4, 50},
        {171, 5, 1},
        {1000, 21, 30},  // past the table: 50s repeat
        {INT_MAX, 4 + (INT_MAX - 121) / 50, (INT_MAX - 121) % 50 + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigMgr::GetVerseSectionAndLevel(c.level), std::make_pair(c.section, c.inSection))
            << "level " << c.level;
    }
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(ConfigMgrTest, SectionLevelCountClampsToTheTable) {
    ASSERT_TRUE(ConfigMgr::LoadFromBytes(ChapterEntry({30, 40, 50})));
    // Sections past 3 answer with the last chapter's 50, and those below 1 with the first
    // chapter's 30.
    const std::pair<int, int> cases[] = {{1, 30}, {2, 40}, {3, 50}, {4, 50}, {8, 50}, {INT_MAX, 50}, {0, 30}, {-3, 30}};
    for (auto [section, count] : cases) EXPECT_EQ(ConfigMgr::GetSectionLevelCount(section), count) << section;
}

TEST_F(ConfigMgrTest, UnusableChapterTablesAnswerSectionOneLevelOne) {
    // Each of these would divide by zero, read a missing row or count nonsense: they are logged instead.
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"never built", {}},
        {"empty table", Entry("chapter", 0, Ints({}))},
        {"last chapter has no levels", ChapterEntry({30, 0})},
        {"a chapter has no levels", ChapterEntry({30, 0, 50})},
        {"negative level count", ChapterEntry({30, -10})},
        {"ids with a gap", Entry("chapter", 2, Ints({1, 1, 30, 3, 31, 40}))},
    };
    for (const auto& c : cases) {
        game::Configs::ClearTables();
        if (!c.file.empty()) ConfigMgr::LoadFromBytes(c.file);
        // The table is judged as a whole: level 1 would fit chapter 1 in several of these tables,
        // yet it too is logged, and GetSectionLevelCount(1) gives 1, not 30.
        for (int level : {1, 31, 500}) {
            // Cleared before each call, so a message from loading or from the previous level
            // cannot satisfy the check.
            _log.Clear();
            EXPECT_EQ(ConfigMgr::GetVerseSectionAndLevel(level), std::make_pair(1, 1)) << c.name << " " << level;
            EXPECT_TRUE(_log.Contains("[ConfigManager]")) << c.name;
        }
        EXPECT_EQ(ConfigMgr::GetSectionLevelCount(1), 1) << c.name;
        EXPECT_EQ(ConfigMgr::GetSectionLevelCount(9), 1) << c.name;
    }
}

TEST_F(ConfigMgrTest, LevelBelowOneAnswersSectionOneLevelOne) {
    ASSERT_TRUE(ConfigMgr::LoadFromBytes(ChapterEntry({30, 40})));
    // INT_MIN would overflow if 1 were subtracted before the range check.
    for (int level : {0, -1, INT_MIN}) {
        EXPECT_EQ(ConfigMgr::GetVerseSectionAndLevel(level), std::make_pair(1, 1)) << level;
    }
    EXPECT_TRUE(_log.Contains("[ConfigManager]"));
}

TEST_F(ConfigMgrTest, MissingAssetIsLoggedAndLeavesTablesUnbuilt) {
    std::string asked;
    ConfigMgr::SetAssetSource([&](const std::string& path) -> std::optional<std::string> {
        asked = path;
        return std::nullopt;
    });
    ConfigMgr::Init(true);
    EXPECT_EQ(asked, "Local/Config/Excel/config.bytes");
    EXPECT_TRUE(_log.Contains("[ConfigManager] Load config by bundle failed!!!"));
    for (const auto& t : game::Configs::Tables()) EXPECT_FALSE(t.IsBuilt()) << t.Key;
}

TEST_F(ConfigMgrTest, InitReadsTheBuiltConfigThroughTheAssetSource) {
    auto bytes = engine::Files::ReadAll(kConfigFile);
    ASSERT_TRUE(bytes) << kConfigFile;
    ConfigMgr::SetAssetSource([&](const std::string&) { return bytes; });
    ConfigMgr::Init(true);
    for (const auto& t : game::Configs::Tables()) EXPECT_GT(t.RowCount(), 0u) << t.Key;
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(_log.Errors().empty()) << _log.Errors().front();
    EXPECT_EQ(game::ConfSound::Get(9999), nullptr);
    EXPECT_EQ(ConfChapter::Get(0), nullptr);
    EXPECT_EQ(ConfChapter::Get(-1), nullptr);
}

TEST_F(ConfigMgrTest, DefaultSourceReadsUnderTheStreamingAssetsFolder) {
    // The path is process-wide and the fixture does not restore it, so it is saved here. The
    // checks in between are EXPECT, since the early return of a failed ASSERT would skip the
    // restore.
    const std::string previous = engine::Paths::StreamingAssetsPath();
    engine::Paths::SetStreamingAssetsPath(WS_GENERATED_ASSETS);
    ConfigMgr::Init(true);
    EXPECT_GT(game::Configs::Find("chapter")->RowCount(), 0u);
    // Paths that climb out of the folder are never read.
    EXPECT_FALSE(ConfigMgr::LoadAssetBytes("../assets/Local/Config/Excel/config.bytes"));
    EXPECT_FALSE(ConfigMgr::LoadAssetBytes(kConfigFile));
    engine::Paths::SetStreamingAssetsPath(previous);
}

TEST_F(ConfigMgrTest, BrokenHeaderKeepsTablesBuiltBeforeIt) {
    ConfigMgr::SetAssetSource([](const std::string&) -> std::optional<std::string> {
        // Behind the chapter entry, -7 is read as the key length of a second entry and refused.
        // Chapter is built by then, so its 30 levels stay available.
        Bytes file = Concat({Entry("chapter", 1, Ints({1, 1, 30})), Ints({-7})});
        return std::string(file.begin(), file.end());
    });
    ConfigMgr::Init(true);
    EXPECT_EQ(ConfigMgr::GetSectionLevelCount(1), 30);
    EXPECT_TRUE(_log.Contains("ConfigLoadError: Read config header error"));
}
