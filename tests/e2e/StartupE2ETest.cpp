// The real game, run headless as a player would start it, twice in one save folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tests/support/GameProcess.h"

namespace {

using game::test::DeviceLogEvents;
using game::test::RunHeadless;
using game::test::TempFolder;

// Every file under `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    // The keys are full paths and the values whole contents, so comparing two snapshots with ==
    // shows an added, removed or changed file alike. A file that cannot be read is kept as "?"
    // instead of being dropped.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().string()] = engine::Files::ReadAll(entry.path().string()).value_or("?");
    return files;
}

// "Class.method" of every call and "answer:object.method" of every answer, in log order.
std::vector<std::string> Trace(const std::string& saveDir) {
    std::vector<std::string> out;
    for (auto& json : game::test::DeviceLogLines(saveDir)) {
        if (json["kind"] == "call") {
            // The text after the last dot is kept, so "a.b.GameAnalytics" becomes "GameAnalytics".
            // Without a dot rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
            std::string cls = json["class"];
            out.push_back(cls.substr(cls.rfind('.') + 1) + "." + json["method"].get<std::string>());
        } else if (json["kind"] == "answer") {
            out.push_back("answer:" + json["object"].get<std::string>() + "." + json["method"].get<std::string>());
        } else if (json["kind"] == "run") {
            // Lines of other kinds are left out, so an index into the trace is a position among
            // calls, answers and runs, not a line of the log.
            out.push_back("run");
        }
    }
    return out;
}

// The search includes `from` itself and returns the first match. An absent entry gives -1, which
// is smaller than every real index, so a "less than" check alone does not prove that its left side
// was found.
long IndexOf(const std::vector<std::string>& trace, const std::string& entry, long from = 0) {
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i)
        if (trace[i] == entry) return static_cast<long>(i);
    return -1;
}

// Reads the counter from the save on disk, so it shows what the finished process really wrote.
int SavedAppStarts(const std::string& saveDir) {
    return game::test::WithLoadedSave(saveDir, [](game::StoreRoot& save) { return save.Common->TotalAppStart; });
}

}  // namespace

TEST(Startup, ANewPlayerReachesLevelOneReportsEachStepAndSavesOnQuit) {
    TempFolder dir;
    ASSERT_EQ(RunHeadless(dir.path, "--frames 600"), 0) << game::test::RunLog(dir.path);

    std::vector<std::string> steps;
    // total_time runs on from step to step, and cost_time must be the difference to the step
    // before. Totals of 120 and 200 would need costs of 120 and 80; the first step is measured
    // from 0.
    int previousTotal = 0;
    for (const auto& e : DeviceLogEvents(dir.path, "perf_monitor")) {
        steps.push_back(e["params"]["step"]);
        int total = e["params"]["total_time"];
        EXPECT_EQ(e["params"]["cost_time"].get<int>(), total - previousTotal);
        previousTotal = total;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "nelvar", "analyze", "abtest", "adsdk", "adtracker", "push",
                                               "privacypolicy"}));
    auto records = DeviceLogEvents(dir.path, "user_record");
    // The size is asserted, not just expected, because the next lines index the first record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["params"]["cur_prop"], "200coins,0hints,0fireworks");  // zero counts too
    EXPECT_EQ(records[0]["params"]["cur_currency"], "200");
    // A new player goes from the loading page straight into level 1, without the home screen.
    auto shows = DeviceLogEvents(dir.path, "scr_show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["params"]["scr_name"], "load_scr");
    auto game = DeviceLogEvents(dir.path, "game_scr_show");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0]["params"]["scr_name"], "mg_scr");
    EXPECT_EQ(game[0]["params"]["source"], "home_scr");
    EXPECT_EQ(game[0]["params"]["cur_level"], "1");
    // A missing level_id reads as an empty string here, so a missing and an empty id both fail.
    EXPECT_FALSE(game[0]["params"].value("level_id", "").empty());
    EXPECT_EQ(SavedAppStarts(dir.path), 1);

    // The analytics start-up as the device saw it: the package (its cached attribution), then the social
    // SDK, the crash-report check, and the device id handed over to analytics once it is known.
    const auto trace = Trace(dir.path);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "run");
    const long package = IndexOf(trace, "GameAnalytics.getAfConversionData");
    const long social = IndexOf(trace, "AppEvents.isInitialized");
    const long socialInit = IndexOf(trace, "AppEvents.init");
    const long crash = IndexOf(trace, "CrashReports.checkAndFixDependencies");
    const long deviceId = IndexOf(trace, "answer:NelvarCallbackListener.OnGenerate");
    const long handOver = IndexOf(trace, "GameAnalytics.setNelvar");
    // This bound anchors the chain: once package is known to be found, each strict comparison
    // after it proves that social, socialInit, crash and handOver were found too, since -1 could
    // not be greater than an index.
    EXPECT_GE(package, 0);
    EXPECT_LT(package, social);
    EXPECT_LT(social, socialInit);
    EXPECT_LT(socialInit, crash);
    EXPECT_GT(handOver, crash);
    EXPECT_GT(handOver, deviceId);
    EXPECT_GE(IndexOf(trace, "AppEvents.activateApp"), 0);
    EXPECT_GE(IndexOf(trace, "CrashReports.setUserId"), 0);

    // The same folder is used again, so this run starts from the save that the first one left.
    ASSERT_EQ(RunHeadless(dir.path, "--frames 600"), 0);
    EXPECT_EQ(SavedAppStarts(dir.path), 2);  // the second start was counted and saved at quit
}

TEST(Startup, PausingDuringStartUpSavesNothing) {
    TempFolder dir;
    std::string script = dir.path + "/pause.txt";
    // The script takes one command a line. The pause comes after 30 frames, while start-up is
    // still running, and the process then resumes and quits by itself, so neither the pause nor
    // the quit may write a store file.
    engine::Files::WriteAll(script, "frames 30\npause\nwait 2\nresume\nframes 5\nquit\n");
    ASSERT_EQ(RunHeadless(dir.path, "--script " + script), 0);
    EXPECT_FALSE(engine::Files::Exists(dir.path + "/Store/AStoreData"));
    EXPECT_FALSE(engine::Files::Exists(dir.path + "/Store/BStoreData"));
    EXPECT_TRUE(DeviceLogEvents(dir.path, "user_record").empty());  // start-up had not finished
}

TEST(Startup, WithoutItsDataOrItsSecretTheGameRefusesToStartAndTouchesNoSave) {
    TempFolder dir;
    // The save gets a subfolder of its own, because the data folder and the output files made
    // below would otherwise turn up in the snapshots.
    const std::string save = dir.path + "/save";
    std::filesystem::create_directories(save);
    ASSERT_EQ(RunHeadless(save, "--frames 600"), 0);
    std::filesystem::remove(save + "/run.log");
    const auto before = Snapshot(save);
    // Makes sure the snapshot holds a real save; comparing folders without one would prove
    // nothing.
    ASSERT_TRUE(before.count(save + "/Store/AStoreData"));

    // A data folder like the real one, with its own settings file.
    const std::string data = dir.path + "/data";
    std::filesystem::create_directories(data);
    // Everything but settings.json is linked to the real data. The settings file is a plain file
    // in this folder, so each case can rewrite it without changing the real one.
    for (const auto& entry : std::filesystem::directory_iterator(WS_DATA_DIR))
        if (entry.path().filename() != "settings.json")
            std::filesystem::create_directory_symlink(entry.path(), data + "/" + entry.path().filename().string());
    auto real = engine::JsonUtil::ParseBounded(*engine::Files::ReadAll(std::string(WS_DATA_DIR) + "/settings.json"));
    ASSERT_TRUE(real);
    // Both variants start from the real settings, so the secret is the only thing that differs
    // from a working start.
    engine::Json noSecret = *real, emptySecret = *real;
    noSecret.erase("StoreSecret");
    emptySecret["StoreSecret"] = "";

    struct Case {
        const char* name;
        std::string dataDir;
        // An absent value and an empty string are different cases: the first leaves no file, the
        // second writes a file of zero bytes.
        std::optional<std::string> settings;  // nothing: no settings file
        const char* says;
    };
    const Case cases[] = {
        {"missing data folder", dir.path + "/no-such-folder", std::nullopt, "no game data"},
        {"no settings file", data, std::nullopt, "no game data"},
        {"empty settings", data, std::string(), "no game data"},
        {"garbage settings", data, std::string("{\"StoreSecret\": \n\x01 garbage"), "no game data"},
        {"no secret", data, engine::JsonUtil::Dump(noSecret), "has no StoreSecret"},
        {"empty secret", data, engine::JsonUtil::Dump(emptySecret), "has no StoreSecret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote, so that a case without settings really has none.
        // Removing a file that does not exist returns false and does not throw, which covers the
        // first passes.
        std::filesystem::remove(data + "/settings.json");
        if (c.settings) {
            ASSERT_TRUE(engine::Files::WriteAll(data + "/settings.json", *c.settings));
        }
        const std::string out = dir.path + "/out.txt", err = dir.path + "/err.txt";
        const int code = game::test::RunExecutable(
            "--headless --frames 600 --save-dir " + save + " --data-dir " + c.dataDir, out, err);
        ASSERT_NE(code, -1);
        EXPECT_EQ(code, 1);
        std::string said = engine::Files::ReadAll(err).value_or("");
        // Exactly one newline means that the refusal is a single line, with no further log output
        // around it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // rfind with position 0 can only match at the very start, so this checks the prefix.
        EXPECT_EQ(said.rfind("wordsearch: cannot start: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // The fallback "x" makes an output file that could not be read fail, instead of passing as
        // empty output.
        EXPECT_EQ(engine::Files::ReadAll(out).value_or("x"), "");
        // Checked after every case, so a failure names the case that touched the save.
        EXPECT_EQ(Snapshot(save), before);
    }
    // With its data back the same player carries on.
    EXPECT_EQ(SavedAppStarts(save), 1);
    // The count goes from 1 to 2, so none of the refused starts was counted.
    ASSERT_EQ(RunHeadless(save, "--frames 600"), 0);
    EXPECT_EQ(SavedAppStarts(save), 2);
}

TEST(Startup, AMissingLoadingTemplateLocaleTableOrUISettingsIsOneLineEach) {
    TempFolder dir;
    // A data folder like the shipped one without those three files.
    const std::string data = dir.path + "/data";
    // Builds a real folder whose entries link to the originals, except for the names in leaveOut.
    // A folder that must lose something deeper down cannot be linked whole, since the link would
    // show all of its content.
    auto mirror = [](const std::string& from, const std::string& to, const std::vector<std::string>& leaveOut) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end())
                std::filesystem::create_symlink(entry.path(), to + "/" + name);
        }
    };
    const std::string shipped = WS_DATA_DIR;
    // Each call leaves out the folder that a later call rebuilds: Resources and Local here, then
    // Locale inside Local. UI, UISettings.json and en-US.json are left out and never rebuilt, so
    // those are what the game misses.
    mirror(shipped, data, {"Resources", "Local"});
    mirror(shipped + "/Resources", data + "/Resources", {"UISettings.json", "UI"});
    mirror(shipped + "/Local", data + "/Local", {"Locale"});
    mirror(shipped + "/Local/Locale", data + "/Local/Locale", {"en-US.json"});
    const std::string save = dir.path + "/save";
    const std::string out = dir.path + "/out.txt";
    // Both output streams go to one file, so a message is counted whichever stream it uses. The
    // language variables ask for US English, which makes the removed en-US table the one looked
    // up.
    const int code = game::test::RunExecutable("--headless --frames 400 --save-dir " + save + " --data-dir " + data,
                                               out, out, "LANGUAGE=en_US LANG=en_US.UTF-8");
    const std::string said = engine::Files::ReadAll(out).value_or("");
    EXPECT_EQ(code, 0) << said;
    // Counts the occurrences of a piece of text, not of whole lines, so anything printed before or
    // after it does not matter. Expecting exactly 1 over 400 frames also catches a message that is
    // repeated every frame.
    auto count = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("[UIManager] Page template cannot be loaded, UI/Loading/Prefab/LoadingUI"), 1u) << said;
    EXPECT_EQ(count("[UISettings] UISettings is missing from the resources"), 1u) << said;
    EXPECT_EQ(count("[LocaleMgr] No locale table for en-US"), 1u) << said;
}
