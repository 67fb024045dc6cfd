// The direction of includes between the game's folders, as a fact the build checks. Each folder may include
// the folders below it in the table; an include upwards is allowed only where an exception names the place
// and the reason, and an exception no include needs any more fails too, so the table stays true.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top: a folder may include the folders before it (and the engine, which includes none of them).
const std::vector<std::string> kLayers = {"core", "platform", "ui", "play", "journey", "meta", "game"};

// Includes upwards that are still there, each with its reason: the place (a file, or a folder prefix) and the
// folders it reaches up to.
struct Exception {
    std::string from;
    std::set<std::string> to;
    const char* reason;
};
const std::vector<Exception> kExceptions = {
    {"core/data/DataMgr.h",
     {"play", "journey", "meta"},
     "the data holder owns every mode's data manager and the home areas"},
    {"core/store/", {"play", "journey"}, "a level's save record keeps its level config record"},
    {"core/GameMgr.",
     {"platform", "ui", "meta"},
     "the game manager creates, ticks and releases every subsystem's long-lived managers (wiring for game/)"},
    {"core/LauncherDefine.cpp", {"platform"}, "the start-up screen rule asks the device"},
    {"core/data/PropsDataMgr.cpp", {"meta", "platform"}, "a prop stock change goes through the props handler"},
    {"core/bundles/", {"play", "ui"}, "the bundle manager feeds the main level reader and asks the page manager"},
    {"core/data/CommonDataMgr.cpp", {"play"}, "the stuck counters count judgements by their kind"},
    {"core/data/ButterflyDataMgr.cpp",
     {"platform"},
     "the butterfly activity's final check enrols the player in its A/B test"},
    {"platform/", {"ui", "meta"}, "device answers show toasts and pages and report the prop stock"},
    {"play/", {"meta"}, "the play screens use the common, guide and props handlers and the home areas"},
    {"play/", {"journey"}, "the side bar and level-end entrance read the journey on its screen; the unlock check"},
    {"journey/JourneyHandler.cpp", {"meta"}, "the journey flow sets the current screen through the common handler"},
    {"journey/pages/",
     {"meta"},
     "the journey play screen uses the common, guide and props handlers, as main play does; the map pays its chests "
     "through the props handler and lays out the home areas' entrances"},
    {"ui/shell/UIMgr.cpp", {"meta", "journey", "play"}, "the page manager's catalogue names every page class"},
    {"ui/effects/PfxMgr.", {"play"}, "the effect manager plays the play screens' effects by their kinds"},
    {"ui/effects/PfxMgr.cpp", {"meta"}, "the butterfly tokens' flight hands back to the butterfly rules when it lands"},
    {"ui/shell/GameViewFactory.cpp", {"play"}, "the view factory's line highlight answers the play board's line view"},
};

struct Include {
    std::string file;    // relative to the root
    std::string target;  // as written
};

int Layer(const std::string& folder) {
    if (folder == "engine") return -1;
    auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -2 : static_cast<int>(it - kLayers.begin());
}

std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// Every quoted include of the engine and game folders under `root`.
std::vector<Include> ReadIncludes(const fs::path& root) {
    std::vector<Include> out;
    const std::regex line(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<std::string> folders = kLayers;
    folders.push_back("engine");
    for (const std::string& folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            std::smatch m;
            while (std::getline(in, text))
                if (std::regex_search(text, m, line))
                    out.push_back({fs::relative(entry.path(), root).generic_string(), m[1].str()});
        }
    }
    return out;
}

// The tree's includes, read once for all the tests here.
const std::vector<Include>& TreeIncludes() {
    static const std::vector<Include> includes = ReadIncludes(WS_SOURCE_DIR);
    return includes;
}

// The includes the table does not allow, as "file -> target", and the exceptions nothing needs any more.
struct Report {
    std::vector<std::string> broken;
    std::vector<std::string> unused;
};

Report Check(const std::vector<Include>& includes, bool reportUnused) {
    Report report;
    std::vector<bool> used(kExceptions.size(), false);
    for (const Include& inc : includes) {
        const std::string from = TopFolder(inc.file), to = TopFolder(inc.target);
        const int a = Layer(from), b = Layer(to);
        if (b == -2 || from == to || (b < a && b != -2)) continue;  // not a game folder, the same one, or below
        bool allowed = false;
        for (size_t i = 0; i < kExceptions.size(); ++i)
            if (from != "engine" && inc.file.rfind(kExceptions[i].from, 0) == 0 && kExceptions[i].to.count(to)) {
                used[i] = true;
                allowed = true;
            }
        if (!allowed) report.broken.push_back(inc.file + " -> " + inc.target);
    }
    if (reportUnused)
        for (size_t i = 0; i < kExceptions.size(); ++i)
            if (!used[i]) report.unused.push_back(kExceptions[i].from);
    return report;
}

TEST(FolderLayering, EveryIncludeOfTheTreeFollowsTheTable) {
    const std::vector<Include>& includes = TreeIncludes();
    ASSERT_GT(includes.size(), 1000u) << "the game's sources were not found under " << WS_SOURCE_DIR;
    const Report report = Check(includes, true);
    EXPECT_EQ(report.broken, std::vector<std::string>{}) << "an include upwards that the table does not name";
    EXPECT_EQ(report.unused, std::vector<std::string>{}) << "an exception that no include needs any more";
}

TEST(FolderLayering, NoTwoFoldersIncludeEachOtherBothWaysExceptWhereTheTableSaysWhy) {
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> edges;
    for (const Include& inc : TreeIncludes()) {
        const std::string from = TopFolder(inc.file), to = TopFolder(inc.target);
        if (Layer(to) >= -1 && from != to) edges[{from, to}].push_back(inc.file);
    }
    for (const auto& [edge, files] : edges) {
        if (!edges.count({edge.second, edge.first}) || Layer(edge.first) < Layer(edge.second)) continue;
        // Both ways: every include of the upward direction is a named exception.
        for (const auto& up : edges.at({edge.second, edge.first})) {
            const bool named = std::any_of(kExceptions.begin(), kExceptions.end(), [&](const Exception& e) {
                return up.rfind(e.from, 0) == 0 && e.to.count(edge.first);
            });
            EXPECT_TRUE(named) << edge.second << " and " << edge.first << " include each other; " << up;
        }
    }
}

TEST(FolderLayering, AnUpwardIncludeOutsideTheTableFails) {
    const std::vector<Include> includes = ReadIncludes(fs::path(WS_SOURCE_DIR) / "tests/fixtures/layering");
    ASSERT_EQ(includes.size(), 5u);
    const Report report = Check(includes, false);
    EXPECT_EQ(report.broken, std::vector<std::string>{"core/store/UpwardRecord.h -> meta/home/HomeViewMgr.h"});
}

TEST(FolderLayering, TheEngineIncludesNoGameFolder) {
    for (const Include& inc : TreeIncludes())
        if (TopFolder(inc.file) == "engine") {
            EXPECT_LT(Layer(TopFolder(inc.target)), 0) << inc.file;
        }
}

}  // namespace
