/*
 * Exercises the preference store, the file helpers and the bounded JSON parser. The store tests
 * change values through one PrefStore, flush it, and open another on the same path, so that what
 * they compare came from disk and not from memory. Bad content is planted with Files::WriteAll
 * before a store opens the file, and a LogCapture made before that store collects its complaints.
 * Tests that touch the disk work in a directory of their own, which is deleted with its contents
 * when they end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"

using namespace engine;

namespace {

// Owns a fresh directory for one test. It is declared before the stores that use it, and locals
// are destroyed in reverse order, so the directory goes after them.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/ws-test-XXXXXX";
        _path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace

TEST(PrefStore, KeepsIntsAndStringsAcrossReloads) {
    TempDir dir;
    {
        // The inner block ends this store before the next one opens the file.
        PrefStore prefs(dir.File("prefs.json"));
        EXPECT_FALSE(prefs.HasKey("StoreStoreData"));
        EXPECT_EQ(prefs.GetInt("missing", 7), 7);
        prefs.SetInt("StoreStoreData", 1);
        prefs.SetString("name", "Ruth ✿");
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Flush());
    }
    PrefStore again(dir.File("prefs.json"));
    EXPECT_EQ(again.GetInt("StoreStoreData"), 1);
    EXPECT_EQ(again.GetString("name"), "Ruth ✿");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetString("StoreStoreData", "fallback"), "fallback");  // wrong type reads as absent
}

TEST(PrefStore, EntriesOfAnotherTypeAreNamedInTheLogAndLeftOut) {
    TempDir dir;
    // Big is 99999999999, beyond the 2147483647 that a 32-bit int can hold. It has to be left out
    // like a wrong type, not cut down to some other number.
    ASSERT_TRUE(Files::WriteAll(dir.File("prefs.json"),
                                R"({"StoreStoreData": 1, "Music": true, "Big": 99999999999, "List": [1], "Ok": "x"})"));
    LogCapture log;
    PrefStore prefs(dir.File("prefs.json"));
    EXPECT_EQ(prefs.GetInt("StoreStoreData", -1), 1);
    EXPECT_EQ(prefs.GetString("Ok"), "x");
    for (const char* key : {"Music", "Big", "List"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        // Exactly one log line for each bad entry, while the good entries beside it still load.
        EXPECT_EQ(log.Count(std::string("[PrefStore] Preference ") + key + " is"), 1u) << key;
    }
    EXPECT_EQ(prefs.GetInt("Big", 5), 5);
}

TEST(PrefStore, ALazyChangeWaitsForTheNextFlushAndAnUnchangedValueIsNoChange) {
    TempDir dir;
    PrefStore prefs(dir.File("prefs.json"));
    // A lazy set is visible to readers at once, but it does not mark the store dirty and does not
    // create the file.
    prefs.SetIntLazily("StoreStoreData", 1);
    EXPECT_EQ(prefs.GetInt("StoreStoreData"), 1);
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_FALSE(Files::Exists(dir.File("prefs.json")));
    prefs.SetInt("Other", 3);
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(PrefStore(dir.File("prefs.json")).GetInt("StoreStoreData", -1), 1);  // went with the flush
    prefs.SetInt("Other", 3);                                                      // the value it holds
    EXPECT_FALSE(prefs.IsDirty());
    prefs.SetIntLazily("StoreStoreData", 0);
    // IsDirty is false at this point, so Flush cannot rely on that flag alone to decide whether
    // there is something to write.
    ASSERT_TRUE(prefs.Flush());  // a lazy change alone is still written by a flush
    EXPECT_EQ(PrefStore(dir.File("prefs.json")).GetInt("StoreStoreData", -1), 0);
}

TEST(PrefStore, ADamagedOrOversizedFileIsLoggedAndKeptAsideNotWrittenOver) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"too deep", "{\"a\": 1, \"b\": [[[[[[[[[[1]]]]]]]]]]", "[PrefStore] Ignoring unreadable preferences file"},
        {"not JSON", "{\"StoreStoreData\": 1,", "[PrefStore] Ignoring unreadable preferences file"},
        {"too large", "{\"a\": \"" + std::string(PrefStore::kMaxFileBytes, 'x') + "\"}", "larger than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(Files::WriteAll(dir.File("prefs.json"), c.text));
        LogCapture log;
        {
            PrefStore prefs(dir.File("prefs.json"));
            // Two of the three texts contain a readable "a" entry, yet nothing is salvaged from a
            // file that was refused.
            EXPECT_FALSE(prefs.HasKey("a"));
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_TRUE(log.Contains("kept as " + dir.File("prefs.json.unreadable-1")));
            // A refused file must leave a working store: it takes new values and flushes them to
            // the original path, while the old bytes stay under the other name.
            prefs.SetInt("fresh", 1);
            ASSERT_TRUE(prefs.Flush());
        }
        // The limit of 8 MiB given here leaves room for the oversized case, whose text is longer
        // than 4 MiB.
        EXPECT_EQ(Files::ReadAll(dir.File("prefs.json.unreadable-1"), 8u << 20), c.text);
        EXPECT_EQ(PrefStore(dir.File("prefs.json")).GetInt("fresh"), 1);
    }
}

TEST(PrefStore, SurvivesAProcessKilledBetweenWrites) {
    TempDir dir;
    const std::string path = dir.File("prefs.json");
    {
        PrefStore prefs(path);
        // The number and the payload belong together: generation g is stored with the letter 'a' +
        // g % 26, so 0 goes with 'a' and 27 with 'b'. A file mixed from two generations would show
        // up as a mismatch.
        prefs.SetInt("generation", 0);
        prefs.SetString("payload", std::string(64 * 1024, 'a'));
        ASSERT_TRUE(prefs.Flush());
    }
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes in an endless loop and leaves it only by being killed, so it does
            // not get back into the test framework.
            PrefStore prefs(path);
            for (int g = 1;; ++g) {
                prefs.SetInt("generation", g);
                prefs.SetString("payload", std::string(64 * 1024, static_cast<char>('a' + g % 26)));
                prefs.Flush();
            }
        }
        // The delay grows from 20 ms in the first round to 48 ms in the last, so the kill falls at
        // different points of the writing.
        usleep(20000 + round * 7000);
        // SIGKILL cannot be caught, so no destructor or other cleanup runs in the child.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it no longer writes when the file is
        // opened below.
        waitpid(child, &status, 0);

        // Whatever the kill interrupted, the file is one whole generation.
        PrefStore prefs(path);
        int g = prefs.GetInt("generation", -1);
        // -1 would mean that the key could not be read. 0 is allowed, as the first child may die
        // before it completes a write.
        ASSERT_GE(g, 0);
        EXPECT_EQ(prefs.GetString("payload"), std::string(64 * 1024, static_cast<char>('a' + g % 26)));
    }
}

TEST(Files, AtomicWriteLeavesTheOldFileWhenTheTemporaryIsLeftBehind) {
    TempDir dir;
    const std::string path = dir.File("slot");
    ASSERT_TRUE(Files::WriteAtomic(path, "old and whole"));
    // A crash mid-write leaves only a partial temporary; the target is untouched.
    ASSERT_TRUE(Files::WriteAll(path + ".tmp", "new but cut o"));
    EXPECT_EQ(*Files::ReadAll(path), "old and whole");
    // A leftover temporary must not get in the way of the next atomic write, nor remain after it.
    ASSERT_TRUE(Files::WriteAtomic(path, "newer"));
    EXPECT_EQ(*Files::ReadAll(path), "newer");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
    std::string error;
    // Trips only when the write fails and leaves the error text empty; the call comes first in the
    // condition, so error is already filled when it is tested.
    EXPECT_FALSE(Files::WriteAtomic(dir.File("no/such/\0dir"), "x", &error) && error.empty());
}

TEST(Files, ReadAllRefusesOversizedAndMissingFiles) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAll(dir.File("big"), std::string(2048, 'x')));
    EXPECT_FALSE(Files::ReadAll(dir.File("big"), 1024));
    EXPECT_TRUE(Files::ReadAll(dir.File("big"), 4096));
    EXPECT_FALSE(Files::ReadAll(dir.File("missing")));
}

TEST(Json, RefusesOversizedTooDeepAndBrokenInput) {
    struct Case {
        std::string text;
        JsonLimits limits;
        bool ok;
        const char* errorFragment;
    };
    // 100 nested arrays, valid as JSON: refused under the default limits and accepted once the
    // depth limit is 128, so depth alone decides.
    std::string deep = std::string(100, '[') + std::string(100, ']');
    const Case cases[] = {
        {R"({"a":[1,2,{"b":"[[[[["}]})", {}, true, ""},  // brackets inside strings do not count
        {deep, {}, false, "nesting depth 100"},
        {deep, {1 << 20, 128}, true, ""},
        {std::string(2000, ' ') + "1", {1000, 64}, false, "exceeds the limit of 1000"},
        {"{\"a\":", {}, false, "not valid JSON"},
        {"", {}, false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The error text is looked at only for refused input. The 2001 characters of spaces and
        // "1" would parse, so there it is the size limit of 1000 that refuses them.
        auto v = JsonUtil::ParseBounded(c.text, c.limits, &error);
        EXPECT_EQ(v.has_value(), c.ok) << c.text.substr(0, 40);
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        }
    }
}
