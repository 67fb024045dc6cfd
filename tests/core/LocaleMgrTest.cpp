/*
 * Tests the way from a language code to a finished text: LocaleMgr picks the code, loads that
 * code's JSON table, looks a key up and fills its placeholders. Its state is static, so the
 * fixture resets it around each test and feeds it small tables from memory, while the LocaleTables
 * tests check the shipped files. After a Reset the tests install a loader again before they choose
 * a language. Faults do not throw; they show as a logged error beside an empty or partly filled
 * text, so many tests check both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/D.h"
#include "core/LocalDefine.h"
#include "core/LocaleMgr.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

using game::LocaleMgr;

namespace {

using Env = std::map<std::string, std::string>;

// Saves and restores the locale environment variables around a test.
class ScopedEnv {
public:
    // Clears all four variables before setting the given ones, so that a value from the machine
    // running the tests cannot outrank them.
    explicit ScopedEnv(std::map<std::string, std::string> values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            unsetenv(name);
        }
        for (const auto& [k, v] : values) setenv(k.c_str(), v.c_str(), 1);
    }
    // A copy would restore the environment a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (const auto& [k, v] : _saved) {
            if (v)
                setenv(k.c_str(), v->c_str(), 1);
            else
                unsetenv(k.c_str());
        }
    }

private:
    // No value means the variable was not set before; the destructor then removes it, since set to
    // an empty text is a different state.
    std::map<std::string, std::optional<std::string>> _saved;
};

class LocaleMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::D::IsDebug = true;
        LocaleMgr::Reset();
        // Looks into `tables` at the time of the call, so a test can add or change a table after
        // SetUp, as the month order test does with "xx".
        LocaleMgr::SetTableLoader([this](const std::string& code) -> std::optional<std::string> {
            auto it = tables.find(code);
            // No value says that there is no such table, which LocaleMgr reports differently from
            // a table it cannot parse.
            if (it == tables.end()) return std::nullopt;
            return it->second;
        });
    }
    // The loader holds a pointer to this fixture, which does not outlive the test.
    void TearDown() override { LocaleMgr::Reset(); }

    // Month keys are 2000 plus the month, and only March (2003) and December (2012) are here, so
    // the date tests keep to those two. "mixed" has one value that is no text, and "broken" stops
    // in the middle of its object.
    std::map<std::string, std::string> tables = {
        {"en-US", R"({"Common_Text_Minutes": "{0} min", "Greeting": "Hello", "Two": "{1} then {0}",
                      "Common_Text_DaysAndHours": "{0} days {1} hours",
                      "Common_Text_HourAndMinutes": "{0} hours {1} minutes",
                      "Date_Month_2003": "Mar", "Date_Month_2012": "Dec", "Braces": "{{x}} {0} }",
                      "Odd": "{a} {0} {"})"},
        {"mixed", R"({"Greeting": "Hi", "Number": 5})"},
        {"es", R"({"Greeting": "Hola"})"},
        {"broken", R"({"Greeting": )"},
    };
};

TEST_F(LocaleMgrTest, InitKeepsOrAdoptsTheSavedLanguage) {
    // The device speaks Spanish and the first saved code is English, so the result tells which of
    // the two sources won.
    ScopedEnv env(Env{{"LANG", "es_ES.UTF-8"}});
    struct Case {
        const char* name;
        std::string saved;
        std::string expectedLanguage;
        std::string expectedSaved;
    };
    // Only an empty saved code turns to the device, and only then does the saved value change.
    const Case cases[] = {
        {"new save holds en-US", "en-US", "en-US", "en-US"},
        {"saved code wins over the device", "es", "es", "es"},
        {"empty saved code adopts the device language and saves it", "", "es", "es"},
        {"a code without a table still becomes current", "xx-YY", "xx-YY", "xx-YY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleMgr::Reset();
        LocaleMgr::SetTableLoader([this](const std::string& code) -> std::optional<std::string> {
            auto it = tables.find(code);
            return it == tables.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        std::string saved = c.saved;
        // The first function reads the saved code, the second stores an adopted one. Both refer to
        // this iteration's `saved`, so each case installs its own pair before Init uses them.
        LocaleMgr::SetSavedLanguage({[&] { return saved; }, [&](const std::string& code) { saved = code; }});
        LocaleMgr::Init();
        EXPECT_EQ(LocaleMgr::GetLanguageCode(), c.expectedLanguage);
        EXPECT_EQ(saved, c.expectedSaved);
    }
    // The last case left "xx-YY" current. Its lookup gives an empty text and does not fall back to
    // the English table.
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Greeting"), "");  // "xx-YY" has no table
}

TEST_F(LocaleMgrTest, DeviceLanguageMapsToTableCodes) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // Region and encoding give way to a table for the language: es_MX.UTF-8 gives es, en_GB.UTF-8
    // gives en-US. LC_ALL outranks LANG, and so does the first entry of the colon-separated
    // LANGUAGE. A value that is a path ends as English, like a language without a table.
    const Case cases[] = {
        {{}, "en-US"},
        {{{"LANG", "C"}}, "en-US"},
        {{{"LANG", "en_GB.UTF-8"}}, "en-US"},
        {{{"LANG", "es_MX.UTF-8"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}}, "en-US"},  // no table: English
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "es_ES"}}, "es"},
        {{{"LANGUAGE", "es:en"}, {"LANG", "en_US"}}, "es"},
        {{{"LANG", "../../etc/passwd"}}, "en-US"},
    };
    for (const Case& c : cases) {
        ScopedEnv env(c.env);
        EXPECT_EQ(LocaleMgr::DeviceLanguageCode(), c.expected) << (c.env.empty() ? "" : c.env.begin()->second);
    }
}

TEST_F(LocaleMgrTest, LookupsAndFormatting) {
    {
        // A capture of its own, so that the error about the bad value stays out of `log`, whose
        // errors are compared exactly below.
        engine::LogCapture load;
        LocaleMgr::SetLanguageCode("mixed");
        EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Greeting"), "Hi");
        // The number is left out by itself; the rest of its table stays usable, as the greeting
        // above shows.
        EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Number"), "");
        EXPECT_TRUE(load.Contains("[LocaleMgr] Locale table mixed: Number is not a text"));
    }
    LocaleMgr::SetLanguageCode("en-US");
    engine::LogCapture log;
    EXPECT_EQ(LocaleMgr::TranslateFromConfig("Greeting"), "Hello");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Missing"), "");
    EXPECT_TRUE(log.Errors().empty());  // a plain miss is silent

    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Common_Text_Minutes", 5), "5 min");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Two", "a", 2.5), "2.5 then a");
    const std::vector<std::string> list{"x", "y"};
    // A list stands for the arguments in its order, so {0} is x and {1} is y.
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Two", list), "y then x");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Missing", 1), "");
    // With arguments a miss is an error, as there is no format to fill. It is also the only error
    // since the capture began, so the lookups above logged none.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[LocaleMgr] Translate format is null,key is Missing"});
}

TEST_F(LocaleMgrTest, FormatterNeverThrowsOnBadFormats) {
    const std::string args[] = {"A", "B"};
    struct Case {
        const char* format;
        size_t argCount;
        const char* expected;
        bool faulty;
    };
    // Doubled braces stand for one, and an alignment or format after the index is read over:
    // {1:D2} gives plain B. A faulty piece is copied as it stands while the rest is still filled,
    // so "{0} {1}" with one argument gives "A {1}". The twenty-digit index is too large for an
    // integer type and must not throw either.
    const Case cases[] = {
        {"{0}-{1}", 2, "A-B", false},
        {"{1}{0}{1}", 2, "BAB", false},
        {"{{0}} {0}", 1, "{0} A", false},
        {"{0,5} {1:D2}", 2, "A B", false},
        {"{0} {1}", 1, "A {1}", true},
        {"{0} {", 1, "A {", true},
        {"} {0}", 1, "} A", true},
        {"{x} {0}", 1, "{x} A", true},
        {"{99999999999999999999}", 2, "{99999999999999999999}", true},
        {"", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string error;
        // The result and the error are separate answers: a text comes back in both cases, and
        // `error` stays empty only for a sound format.
        EXPECT_EQ(LocaleMgr::FormatComposite(c.format, std::span<const std::string>(args, c.argCount), &error),
                  c.expected);
        EXPECT_EQ(!error.empty(), c.faulty) << error;
    }
    engine::LogCapture log;
    LocaleMgr::SetLanguageCode("en-US");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Odd", 1), "{a} 1 {");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Braces", 1), "{x} 1 }");
    // Two lines for the two texts, although the first has two faults in it, {a} and the open brace
    // at its end.
    EXPECT_EQ(log.Count("[LocaleMgr] Translate format of"), 2u);
}

TEST_F(LocaleMgrTest, BrokenTableIsLoggedAndEmpty) {
    engine::LogCapture log;
    LocaleMgr::SetLanguageCode("broken");
    // The part before the break already holds this key, yet nothing of a half-read table is used.
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Greeting"), "");
    EXPECT_TRUE(log.Contains("[LocaleMgr] Locale table broken is not a JSON object"));
}

TEST_F(LocaleMgrTest, AMissingTableIsLoggedOnceByItsCode) {
    engine::LogCapture log;
    LocaleMgr::SetLanguageCode("de");
    // Asks three times because the line belongs to the missing table, not to each lookup that
    // fails.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Greeting"), "");
    EXPECT_EQ(log.Count("[LocaleMgr] No locale table for de"), 1u);
    LocaleMgr::SetLanguageCode("es");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Greeting"), "Hola");
    // Without a code the text would match a line for any language, so this also shows that es
    // logged none.
    EXPECT_EQ(log.Count("[LocaleMgr] No locale table"), 1u);
}

// A table's order of month and day: its own where it holds both, month first where it has none, and month
// first with an error where its order would drop one of them or is no format at all.
TEST_F(LocaleMgrTest, MonthShortFollowsTheTablesOrderOfMonthAndDay) {
    struct Case {
        const char* order;  // nullptr: the table has no order
        const char* text;
        bool logged;
    };
    // {0} is the month, {1} the separator and {2} the day, so "{2}{1}{0}" gives "5 Mar". An order
    // may leave out {1} and bring its own separator, as "{2}. {0}" does without an error. "{0}"
    // loses the day and "{2}{1}" the month, {3} has no argument, and the last one never closes its
    // first brace; these four fall back to "Mar 5".
    const Case cases[] = {
        {nullptr, "Mar 5", false},       {"{0}{1}{2}", "Mar 5", false}, {"{2}{1}{0}", "5 Mar", false},
        {"{2}. {0}", "5. Mar", false},   {"{0}", "Mar 5", true},        {"{2}{1}", "Mar 5", true},
        {"{2}{1}{0}{3}", "Mar 5", true}, {"{2 {0}", "Mar 5", true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        std::string table = R"({"Date_Month_2003": "Mar")";
        if (c.order) table += std::string(R"(, "Date_Month_Day_Order": ")") + c.order + "\"";
        tables["xx"] = table + "}";
        // The code stays "xx" while its table changes, so each case starts afresh to have the new
        // table read.
        LocaleMgr::Reset();
        LocaleMgr::SetTableLoader([this](const std::string& code) -> std::optional<std::string> {
            auto it = tables.find(code);
            return it == tables.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        LocaleMgr::SetLanguageCode("xx");
        const char* name = c.order ? c.order : "(none)";
        EXPECT_EQ(LocaleMgr::GetMonthShort(engine::DateTime::FromParts(2026, 3, 5), " "), c.text) << name;
        EXPECT_EQ(log.Contains("[LocaleMgr] Translate format of Date_Month_Day_Order is faulty"), c.logged) << name;
    }
}

TEST_F(LocaleMgrTest, MonthShortAndCountry) {
    LocaleMgr::SetLanguageCode("en-US");
    EXPECT_EQ(LocaleMgr::GetMonthShort(engine::DateTime::FromParts(2026, 3, 5), " "), "Mar 5");
    // The caller's separator goes between the parts, and a minute before midnight still belongs to
    // the 31st.
    EXPECT_EQ(LocaleMgr::GetMonthShort(engine::DateTime::FromParts(2025, 12, 31, 23, 59), "/"), "Dec/31");

    struct Case {
        const char* reported;
        const char* country;
        bool inUs;
    };
    // The code is put in upper case, then has to be exactly US: "us" counts, "USA" does not. An
    // empty answer stays empty and is not replaced by the region of the device locale.
    for (Case c : {Case{"US", "US", true}, Case{"us", "US", true}, Case{"GB", "GB", false}, Case{"", "", false},
                   Case{"USA", "USA", false}}) {
        LocaleMgr::SetCountrySource([&] { return std::string(c.reported); });
        EXPECT_EQ(LocaleMgr::GetCountry(), c.country);
        EXPECT_EQ(LocaleMgr::IsInUs(), c.inUs) << c.reported;
    }
    // The last source refers to the loop's `c`, so it has to be gone before the next question. The
    // region below is in lower case and must count all the same.
    LocaleMgr::SetCountrySource(nullptr);
    ScopedEnv env(Env{{"LANG", "en_us.UTF-8"}});
    EXPECT_TRUE(LocaleMgr::IsInUs());  // without device services: the region of the device locale
}

// The shipped tables: every language holds exactly the English keys, with the same placeholders.
TEST(LocaleTables, EveryLanguageHasEveryKey) {
    // Returns a value, which rules out ASSERT here; a file that fails to load is reported and
    // stands in as an empty object, so the checks that follow can still run.
    auto load = [](const std::string& code) {
        auto text = engine::Files::ReadAll(std::string(WS_DATA_DIR) + "/Local/Locale/" + code + ".json");
        EXPECT_TRUE(text) << code;
        auto json = engine::JsonUtil::ParseBounded(text ? *text : "");
        EXPECT_TRUE(json && json->is_object()) << code;
        return json ? *json : engine::Json::object();
    };
    const std::regex placeholder(R"(\{\d+\})");
    auto placeholders = [&](const std::string& s) {
        // A set, because languages may order or repeat the placeholders differently; only which
        // ones occur is compared.
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    const engine::Json en = load("en-US");
    for (std::string_view key : game::LocalDefine::LocaleMonthShort) EXPECT_TRUE(en.contains(std::string(key)));
    for (const char* key : {"Common_Text_Minutes", "Common_Text_HourAndMinutes", "Common_Text_DaysAndHours",
                            "Result_Reward_Dialogue_Content_25", "Common_Btn_Level", "Toast_NoNetWork"}) {
        EXPECT_TRUE(en.contains(key)) << key;
    }
    // A plural form ("Key#few") is a language's own: it needs its plain key and the same placeholders.
    auto plain = [](const engine::Json& table) {
        // Leaves out the plural forms, as their number differs from language to language and would
        // make the tables' sizes unequal.
        size_t n = 0;
        for (auto it = table.begin(); it != table.end(); ++it) n += it.key().find('#') == std::string::npos;
        return n;
    };
    for (const char* code : {"en-US", "es", "id", "pt", "ru"}) {
        const engine::Json table = load(code);
        for (auto it = table.begin(); it != table.end(); ++it) {
            const auto hash = it.key().find('#');
            if (hash == std::string::npos) continue;
            // "Key#few" is cut to "Key". The plain key has to be there before its value is read
            // for the comparison, hence the ASSERT.
            const std::string base = it.key().substr(0, hash);
            ASSERT_TRUE(table.contains(base)) << code << " " << it.key();
            EXPECT_EQ(placeholders(it.value().get<std::string>()), placeholders(table[base].get<std::string>()))
                << code << " " << it.key();
        }
    }
    for (const char* code : {"es", "id", "pt", "ru"}) {
        const engine::Json other = load(code);
        // Equal counts, together with the loop below that finds every English key, leave no room
        // for an extra plain key in the other table.
        EXPECT_EQ(plain(other), plain(en)) << code;
        for (auto it = en.begin(); it != en.end(); ++it) {
            if (it.key().find('#') != std::string::npos) continue;
            ASSERT_TRUE(other.contains(it.key())) << code << " " << it.key();
            EXPECT_EQ(placeholders(other[it.key()].get<std::string>()), placeholders(it.value().get<std::string>()))
                << code << " " << it.key();
        }
    }
}

// The Initials tip in every language, for the counts it takes: each picks its language's plural form.
TEST(LocaleTables, InitialsTipReadsRightForEveryCount) {
    struct Case {
        const char* code;
        int count;
        const char* text;
    };
    // Russian needs three forms here, for 1, for 2 to 4 and for 5, while Indonesian keeps one text
    // for every count. In Spanish and Portuguese the verb changes along with the noun, so the
    // forms are whole sentences.
    const Case cases[] = {
        {"en-US", 1, "Find 1 more word starting with S"},
        {"en-US", 2, "Find 2 more words starting with S"},
        {"en-US", 4, "Find 4 more words starting with S"},
        {"es", 1, "Encuentra 1 palabra más que empiece por S"},
        {"es", 2, "Encuentra 2 palabras más que empiecen por S"},
        {"es", 4, "Encuentra 4 palabras más que empiecen por S"},
        {"pt", 1, "Encontre mais 1 palavra que começa com S"},
        {"pt", 2, "Encontre mais 2 palavras que começam com S"},
        {"pt", 4, "Encontre mais 4 palavras que começam com S"},
        {"ru", 1, "Найди ещё 1 слово на S"},
        {"ru", 2, "Найди ещё 2 слова на S"},
        {"ru", 4, "Найди ещё 4 слова на S"},
        {"ru", 5, "Найди ещё 5 слов на S"},
        {"id", 1, "Temukan 1 kata lagi yang diawali S"},
        {"id", 2, "Temukan 2 kata lagi yang diawali S"},
        {"id", 4, "Temukan 4 kata lagi yang diawali S"},
    };
    LocaleMgr::Reset();
    LocaleMgr::SetTableLoader([](const std::string& code) {
        return engine::Files::ReadAll(std::string(WS_DATA_DIR) + "/Local/Locale/" + code + ".json");
    });
    for (const auto& c : cases) {
        LocaleMgr::SetLanguageCode(c.code);
        // The count comes first because the first argument picks the plural form; the letter only
        // fills its place.
        EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Journey_LevelGuide_Content", c.count, "S"), c.text)
            << c.code << " " << c.count;
    }
    // The other texts with a count, in the languages whose forms differ most; a number keeps its unit word
    // on its line (a no-break space).
    const Case coins[] = {
        {"ru", 1,
         "Посмотри видео и получи 1\xC2\xA0"
         "монету!"},
        {"ru", 3,
         "Посмотри видео и получи 3\xC2\xA0"
         "монеты!"},
        {"ru", 50,
         "Посмотри видео и получи 50\xC2\xA0"
         "монет!"},
        {"ru", 21,
         "Посмотри видео и получи 21\xC2\xA0"
         "монету!"},
        {"en-US", 1,
         "Watch a video to get 1\xC2\xA0"
         "coin!"},
        {"en-US", 50,
         "Watch a video to get 50\xC2\xA0"
         "coins!"},
        {"es", 50,
         "¡Mira un video y consigue 50\xC2\xA0"
         "monedas!"},
    };
    for (const auto& c : coins) {
        LocaleMgr::SetLanguageCode(c.code);
        EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Video_Guide_Content", c.count), c.text)
            << c.code << " " << c.count;
    }
    // CLDR's categories through ICU; a language ICU does not know has only "other".
    EXPECT_EQ(LocaleMgr::PluralCategory("ru", 21), "one");
    EXPECT_EQ(LocaleMgr::PluralCategory("ru", 3), "few");
    // 11 ends in 1 like 21 but belongs to "many", so the last digit alone does not settle the
    // category.
    EXPECT_EQ(LocaleMgr::PluralCategory("ru", 11), "many");
    EXPECT_EQ(LocaleMgr::PluralCategory("en-US", 1), "one");
    EXPECT_EQ(LocaleMgr::PluralCategory("id", 1), "other");
    // Level titles: the theme's text in the language, the English title where there is none.
    LocaleMgr::SetLanguageCode("ru");
    EXPECT_EQ(LocaleMgr::TranslateLevelTitle("Birds of the Air"), "Птицы небесные");
    // Unlike a lookup by key, a title without an entry gives back the text passed in, not an empty
    // one.
    EXPECT_EQ(LocaleMgr::TranslateLevelTitle("No Such Theme"), "No Such Theme");
    // The key is the English title behind "Theme_", with its spaces turned into underscores, so a
    // change to a title's wording also changes its key.
    EXPECT_EQ(LocaleMgr::LevelTitleKey("Birds of the Air"), "Theme_Birds_of_the_Air");
    // A key without plural forms formats as before, whatever its first argument.
    LocaleMgr::SetLanguageCode("en-US");
    EXPECT_EQ(LocaleMgr::TranslateFromLocaleKey("Common_Btn_Level", 1), "Level 1");
    LocaleMgr::Reset();
}

TEST(LocaleTables, StreamingAssetsLoaderRefusesPathsInCodes) {
    // The code becomes part of a file name, so one with path parts could lead out of the locale
    // folder. An empty code names no table and is refused as well.
    EXPECT_FALSE(LocaleMgr::LoadTableFromStreamingAssets("../settings"));
    EXPECT_FALSE(LocaleMgr::LoadTableFromStreamingAssets("en-US/../../settings"));
    EXPECT_FALSE(LocaleMgr::LoadTableFromStreamingAssets(""));
}

}  // namespace
