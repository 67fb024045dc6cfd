// The dictionary's records and its data manager: reading the word service's replies and the stored
// definitions (refusing what is not of their shape), stored paths, the cache, the lookup result and the
// enciphered bundle index.
#include <gtest/gtest.h>

#include "core/FileUtils.h"
#include "core/GameSettings.h"
#include "core/bundles/ResMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "core/dictionary/DictionaryRecords.h"
#include "engine/base/Log.h"

namespace game {
namespace {

// The first character names the folder and the second the asset, so SHINE and SHIP share
// S/H.asset. A word whose first two characters cannot both serve as such names gives no path.
TEST(DictionaryRecordsTest, StoredPathsComeFromTheFirstTwoCharacters) {
    struct Case {
        const char* word;
        const char* local;
    } cases[] = {
        {"SHINE", "Local/Config/Dictionary/S/H.asset"},
        {"RAY", "Local/Config/Dictionary/R/A.asset"},
        {"OX", "Local/Config/Dictionary/O/X.asset"},
        {"A", ""},  // under two characters: no stored path
        {"", ""},
        {"./X", ""},  // never a path out of the folder
        {"A/B", ""},
        {"\xC3\x89T", ""},  // outside the letters the stored files are named by
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDictionaryDefine::FormPath(GameDictionaryDefine::LocalBundlePath, c.word), c.local) << c.word;
    }
    // The base path alone decides between local and remote; the S/H pattern after it is formed in
    // the same way.
    EXPECT_EQ(GameDictionaryDefine::FormPath(GameDictionaryDefine::RemoteFilePath, "GLORY"),
              "Remote/Config/Dictionary/G/L.asset");
}

TEST(DictionaryRecordsTest, TheRequestBodyListsTheWordsInOrder) {
    EXPECT_EQ(DictionaryJson::Write(PostWordData{{"SHINE", "RAY"}}), R"({"word_list":["SHINE","RAY"]})");
    // A request without words still carries word_list as an empty array rather than leaving the
    // member out.
    EXPECT_EQ(DictionaryJson::Write(PostWordData{}), R"({"word_list":[]})");
}

// Being readable is a matter of shape, not of success: a reply with code 1 and no data is read,
// with no records. Null defines are accepted and the record still counts, but a wrong type
// anywhere refuses the whole reply. The code 4294967296 is 2^32, which would turn into 0, the
// success code, if it were cut to 32 bits.
TEST(DictionaryRecordsTest, RepliesAreReadOrRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* text;
        bool readable;
        int code;
        size_t records;
    } cases[] = {
        {"success",
         R"({"status":{"message":"ok","code":0},"data":{"list":[{"word":"RAY","defines":["a beam"]}],"total":1}})",
         true, 0, 1},
        {"code 1 without data", R"({"status":{"message":"no","code":1}})", true, 1, 0},
        {"null defines", R"({"status":{"code":0},"data":{"list":[{"word":"RAY","defines":null}]}})", true, 0, 1},
        {"no status", R"({"data":{"list":[]}})", false, 0, 0},
        {"status not an object", R"({"status":0})", false, 0, 0},
        {"code not whole", R"({"status":{"code":"0"}})", false, 0, 0},
        {"code past int", R"({"status":{"code":4294967296}})", false, 0, 0},
        {"list not a list", R"({"status":{"code":0},"data":{"list":{}}})", false, 0, 0},
        {"word not text", R"({"status":{"code":0},"data":{"list":[{"word":7}]}})", false, 0, 0},
        {"definition not text", R"({"status":{"code":0},"data":{"list":[{"word":"A","defines":[1]}]}})", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"broken", R"({"status":{"code":0},"data":{"list":[{"word":)", false, 0, 0},
        {"not an object", "[]", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto reply = DictionaryJson::ReadReply(c.text, &error);
        // A wrong outcome ends the test here, because the lines below rely on knowing whether
        // there is a reply to look into.
        ASSERT_EQ(reply.has_value(), c.readable) << c.name << ": " << error;
        if (!reply) {
            // A refusal must also explain itself through the error text.
            EXPECT_FALSE(error.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(reply->status.code, c.code) << c.name;
        EXPECT_EQ(reply->data.list.size(), c.records) << c.name;
    }
}

TEST(DictionaryRecordsTest, StoredAssetsRoundTripAndBadOnesAreRefused) {
    SingleDictionaryInfos infos{{{"SHINE", {"(verb) emit light", "(noun) brilliance"}}, {"SHIP", {"(noun) a vessel"}}}};
    // The error pointer may be null when the caller does not want the reason.
    auto back = DictionaryJson::ReadInfos(DictionaryJson::Write(infos), nullptr);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->defines.size(), 2u);
    EXPECT_EQ(back->defines[0].word, "SHINE");
    EXPECT_EQ(back->defines[0].defines, infos.defines[0].defines);
    // Text that parses can still be refused: an object without defines, defines that is a number,
    // and an entry without its word all fail like plain garbage.
    for (const char* bad : {"", "{}", R"({"defines":7})", R"({"defines":[{"defines":[]}]})", "\x01\x02garbage"}) {
        std::string error;
        EXPECT_FALSE(DictionaryJson::ReadInfos(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Gives each test a fresh data manager and a known CodeKeyStr, the setting the bundle index is
// deciphered with. The override is static state, so TearDown takes it away again.
class DictionaryDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override { GameSettings::Override("CodeKeyStr", "Ps23:1-Lamp&Way"); }
    void TearDown() override { GameSettings::Reset(); }
    // Decrypt is used here to encipher, which works because applying the same transform twice with
    // one key gives the text back. The key must equal the one SetUp puts in CodeKeyStr, or the
    // index could not be read.
    static std::string Enciphered(const std::string& text) { return FileUtils::Decrypt(text, "Ps23:1-Lamp&Way"); }
    GameDictionaryDataMgr data;
};

// The first record wins both within one call and across calls: RAY keeps "first" over "second",
// and SUN keeps "star" when a later call brings "later".
TEST_F(DictionaryDataMgrTest, TheCacheKeepsTheFirstRecordOfAWord) {
    data.AddCacheDefines({{"RAY", {"first"}}, {"RAY", {"second"}}, {"SUN", {"star"}}});
    data.AddCacheDefines({{"SUN", {"later"}}});
    ASSERT_EQ(data.GetCacheDefines().size(), 2u);
    EXPECT_EQ(data.GetCacheDefines().at("RAY").defines, std::vector<std::string>{"first"});
    EXPECT_EQ(data.GetCacheDefines().at("SUN").defines, std::vector<std::string>{"star"});
}

TEST_F(DictionaryDataMgrTest, DefinitionsComeFromTheLatestResultOnlyByExactWord) {
    std::vector<std::string> defines;
    EXPECT_FALSE(data.TryFindDefinesFromWord("RAY", defines)) << "no result yet";
    ASSERT_EQ(defines.size(), 1u) << "the one-line no-definition text";
    // The tip text is taken from the manager instead of being written out, so the checks below
    // hold whatever its wording is.
    const std::string emptyTip = defines[0];
    data.AddCacheDefines({{"SUN", {"star"}}});
    // RAY is listed twice and the lookup takes the first record, so "later" must not appear. DAWN
    // is present but has no definitions, which counts as not found.
    data.SetWordData(DictionaryWordData{{{"RAY", {"a beam", "a fish"}}, {"RAY", {"later"}}, {"DAWN", {}}}, 3});
    EXPECT_TRUE(data.TryFindDefinesFromWord("RAY", defines));
    EXPECT_EQ(defines, (std::vector<std::string>{"a beam", "a fish"}));
    EXPECT_FALSE(data.TryFindDefinesFromWord("ray", defines)) << "case counts: the level words are upper case";
    // A failed lookup replaces what the caller's vector held, so the definitions of the previous
    // word do not stay in it.
    EXPECT_EQ(defines, std::vector<std::string>{emptyTip});
    EXPECT_FALSE(data.TryFindDefinesFromWord("SUN", defines)) << "the cache alone shows nothing";
    EXPECT_FALSE(data.TryFindDefinesFromWord("DAWN", defines)) << "a record without definitions shows the tip";
    EXPECT_EQ(defines, std::vector<std::string>{emptyTip});
}

TEST_F(DictionaryDataMgrTest, TheIndexIsDecipheredOrRefusedWithALoggedError) {
    // A good index is loaded first, so the map holds two entries when the first bad one arrives.
    // Finding it empty after that shows that a refused index also clears what was loaded before.
    EXPECT_TRUE(data.LoadBundleInfoMap(Enciphered(R"({"A":"Remote/Config/Dictionary/A/B.asset","S":"x"})")));
    ASSERT_EQ(data.BundleFilePath.size(), 2u);
    // The map is keyed by a single UTF-16 character, which is why a key of two letters is refused
    // below.
    EXPECT_EQ(data.BundleFilePath.at(u'A'), "Remote/Config/Dictionary/A/B.asset");

    struct Case {
        const char* name;
        std::string stored;
    } bad[] = {
        {"not enciphered", R"({"A":"x"})"},
        {"corrupt", Enciphered(R"({"A":"x")")},
        {"not an object", Enciphered(R"(["A"])")},
        {"a key of two letters", Enciphered(R"({"AB":"x"})")},
        {"a value not text", Enciphered(R"({"A":1})")},
        {"empty", ""},
    };
    for (const Case& c : bad) {
        // The capture is new for each case, so every refusal has to log its own error and cannot
        // pass on an earlier one.
        engine::LogCapture log;
        EXPECT_FALSE(data.LoadBundleInfoMap(c.stored)) << c.name;
        EXPECT_TRUE(data.BundleFilePath.empty()) << c.name << ": nothing half read";
        EXPECT_TRUE(log.Contains("[GameDictionaryDataMgr]")) << c.name;
    }
}

TEST_F(DictionaryDataMgrTest, AMissingIndexIsLoggedAndTheManagerStillWorks) {
    engine::LogCapture log;
    // Init is pointed at a folder that does not exist, so the index cannot be found. The capture
    // is opened before this to catch the message.
    ResMgr::SetRoot("/nonexistent/ws-dictionary-resources");
    data.Init();
    ResMgr::SetRoot("");
    EXPECT_TRUE(log.Contains("[GameDictionaryDataMgr] The dictionary bundle index is missing"));
    EXPECT_TRUE(data.BundleFilePath.empty());
    // The cache does not depend on the index, so it still takes records after the failed load.
    data.AddCacheDefines({{"RAY", {"a beam"}}});
    EXPECT_EQ(data.GetCacheDefines().size(), 1u);
}

}  // namespace
}  // namespace game
