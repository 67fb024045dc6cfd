// levelgen: builds the main ladders' level files, checks shipped ones, and prints their curve.
//   levelgen generate --settings FILE --levels DIR --out ASSETS_DIR [--threads N]
//   levelgen validate --settings FILE --levels DIR --in ASSETS_DIR [--threads N] [--no-rebuild]
//   levelgen stats    --settings FILE --levels DIR --in ASSETS_DIR [--set pf|ps] [--band N]
//   levelgen dump     --settings FILE --levels DIR --in ASSETS_DIR --set pf|ps --level N
// ASSETS_DIR is laid out by asset path: the sets go to Local/Config/Game/Play_pf and Play_ps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Files.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayConfigData.h"
#include "tools/CommandLine.h"
#include "tools/levelgen/LevelCheck.h"
#include "tools/levelgen/LevelGen.h"

namespace {

// The numbers here are plain text. The thread limits and the defaults of 4 and 500 repeat values
// set in main, and the level range is written out here while main checks against LadderLevelCount,
// so change both together.
const char* kUsage =
    "usage: levelgen generate --settings FILE --levels DIR --out ASSETS_DIR [--threads N]\n"
    "       levelgen validate --settings FILE --levels DIR --in ASSETS_DIR [--threads N] [--no-rebuild]\n"
    "       levelgen stats    --settings FILE --levels DIR --in ASSETS_DIR [--set pf|ps] [--band N]\n"
    "       levelgen dump     --settings FILE --levels DIR --in ASSETS_DIR --set pf|ps --level N\n"
    "\n"
    "  generate    builds both level sets (pf: every player, ps: the gentler level-test set)\n"
    "  validate    decodes every level file and checks counts, boards, answers, extras, bonus words, the\n"
    "              blocklist and the curve; rebuilds from the seed and compares bytes unless --no-rebuild\n"
    "  stats       prints the curve of one set or both, in bands of levels\n"
    "  dump        prints one level: its board, its words and any problem with it\n"
    "\n"
    "  --settings FILE   the build settings (assets/settings.json: the level-file key)\n"
    "  --levels DIR      the theme word lists, blocklist, common words and seed (assets/Levels)\n"
    "  --out / --in DIR  the generated assets tree; the sets live in Local/Config/Game/Play_pf and Play_ps\n"
    "  --threads N       worker threads, 1 to 256 (default 4)\n"
    "  --set pf|ps       stats, dump: which set\n"
    "  --band N          stats: levels per band (default 500)\n"
    "  --level N         dump: the level number, 1 to 6730\n"
    "  -h, --help        this text\n";

// Serves wrong arguments only, and its result is main's exit code. Failures after the arguments
// are accepted print their own message without the usage text and return 1.
int Refuse(const std::string& why) {
    return tools::Refuse("levelgen", why, kUsage);
}

}  // namespace

// Checks every argument before any file is opened, so a typing mistake costs nothing. After that
// the order is fixed: settings and key, then the word rules, then the command itself.
int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    if (argc < 2) return Refuse("a command is needed: generate, validate, stats or dump");
    const std::string command = argv[1];
    // Settling the command first lets the code below treat "not generate" as one of the three
    // commands that read levels, and the last else branch as dump.
    if (command != "generate" && command != "validate" && command != "stats" && command != "dump")
        return Refuse("unknown command '" + command + "'");
    // Parsing starts at index 2, past the program and the command. One list of names serves all
    // four commands, so a --band out of range is refused below even for generate, which has no use
    // for it.
    tools::Options options = tools::ParseOptions(
        argc, argv, 2, {"settings", "levels", "out", "in", "threads", "set", "band", "level"}, {"no-rebuild"});
    if (!options.error.empty()) return Refuse(options.error);
    auto& args = options.values;
    const bool rebuild = !options.flags.contains("no-rebuild");
    // All four commands need both: the settings give the level-file key, and the generator loaded
    // from the levels folder also carries the rules that the reading commands use.
    for (const char* need : {"settings", "levels"})
        if (!args.contains(need)) return Refuse(command + " needs --" + need);
    if (command == "generate" && !args.contains("out")) return Refuse("generate needs --out");
    if (command != "generate" && !args.contains("in")) return Refuse(command + " needs --in");
    int threads = 4;
    if (args.contains("threads")) {
        // An empty result means the text was not a whole number within the bounds, so n may be
        // read only after the test.
        auto n = tools::WholeNumber(args["threads"], 1, 256);
        if (!n) return Refuse("--threads needs a number of threads from 1 to 256, not '" + args["threads"] + "'");
        threads = *n;
    }
    if (args.contains("set") && args["set"] != "pf" && args["set"] != "ps")
        return Refuse("--set needs pf or ps, not '" + args["set"] + "'");
    int band = 500;
    if (args.contains("band")) {
        auto n = tools::WholeNumber(args["band"], 1, levelgen::LadderLevelCount);
        if (!n)
            return Refuse("--band needs a number of levels from 1 to " + std::to_string(levelgen::LadderLevelCount) +
                          ", not '" + args["band"] + "'");
        band = *n;
    }
    // Stays 0 except for dump, which cannot go on without a level of 1 or more.
    int dumpLevel = 0;
    if (command == "dump") {
        if (!args.contains("level")) return Refuse("dump needs --level");
        auto level = tools::WholeNumber(args["level"], 1, levelgen::LadderLevelCount);
        if (!level)
            return Refuse("--level needs a level number from 1 to " + std::to_string(levelgen::LadderLevelCount) +
                          ", not '" + args["level"] + "'");
        dumpLevel = *level;
    }

    game::D::IsDebug = true;
    // Load has to come first, since the key is looked at only once the settings are in. Either
    // failure stops the run before a level file is read or written, and both give the same
    // message.
    if (!game::GameSettings::Load(args["settings"]) || game::MainPlayConfigByte::CodeKeyStr().empty()) {
        std::fprintf(stderr, "levelgen: no CodeKeyStr in %s\n", args["settings"].c_str());
        return 1;
    }
    // Starts after the settings are read, so the time printed at the end covers loading the word
    // rules and the command's own work.
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto generator = levelgen::LevelGenerator::Load(args["levels"], &error);
    if (!generator) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    // The order matters: validate measures the sets in this order, and the comparison of the two
    // curves takes pf first and ps second.
    const levelgen::LevelSet sets[] = {levelgen::LevelSet::Pf, levelgen::LevelSet::Ps};
    // Used by stats alone. Without --set neither test matches and both sets come back, again pf
    // before ps.
    auto chosenSets = [&]() -> std::vector<levelgen::LevelSet> {
        if (args["set"] == "pf") return {levelgen::LevelSet::Pf};
        if (args["set"] == "ps") return {levelgen::LevelSet::Ps};
        return {levelgen::LevelSet::Pf, levelgen::LevelSet::Ps};
    };

    if (command == "generate") {
        // One set is built and written before the next begins. If ps fails, the pf files of this
        // run are already on disk.
        for (auto set : sets) {
            auto levels = generator->GenerateSet(set, levelgen::LadderLevelCount, threads);
            // An empty result stands for failure, and the return comes before anything of this set
            // is written.
            if (levels.empty()) {
                std::fprintf(stderr, "levelgen: could not make every level of %s\n", levelgen::NameOf(set));
                return 1;
            }
            game::WholePlayConfig whole;
            // Each level is moved into its own shared object, so the entries of levels must not be
            // read after this loop.
            for (auto& l : levels) whole.levels.push_back(std::make_shared<game::SinglePlayConfig>(std::move(l)));
            game::MainPlayConfigByte writer;
            writer.SetWholeCrossConfig(std::move(whole));
            if (!writer.Write(args["out"] + "/" + levelgen::FolderOf(set))) return 1;
        }
    } else if (command == "validate" || command == "stats") {
        const bool stats = command == "stats";
        size_t total = 0;
        std::vector<levelgen::LadderStats> measured;
        // validate goes through both sets whatever --set says, because the comparison further down
        // needs the pair.
        for (auto set : stats ? chosenSets() : std::vector<levelgen::LevelSet>(std::begin(sets), std::end(sets))) {
            // Stats takes the same path as validate but leaves out the rebuild, even when
            // --no-rebuild is absent.
            auto report = levelgen::ValidateFolder(*generator, set, args["in"] + "/" + levelgen::FolderOf(set),
                                                   rebuild && !stats, {}, threads);
            if (stats) {
                std::printf("%s: %zu levels, %zu themes\n%s\n", levelgen::NameOf(set), report.stats.Levels().size(),
                            generator->Rules().Themes().size(),
                            levelgen::LadderStats::Format(report.stats.Bands(band)).c_str());
            }
            // Each problem is printed first and the counts by kind follow, so the summary stands
            // at the end of a long list. This happens for stats too, which therefore also exits
            // with 1 when a level has a problem.
            for (const auto& p : report.problems) std::fprintf(stderr, "%s: %s\n", levelgen::NameOf(set), p.c_str());
            for (const auto& [kind, n] : levelgen::Tally(report.problems))
                std::fprintf(stderr, "%s: %6d %s\n", levelgen::NameOf(set), n, kind.c_str());
            total += report.problems.size();
            // Moved out last, because the stats printout above still reads it.
            measured.push_back(std::move(report.stats));
        }
        // With stats --set pf only one set was measured and there is nothing to compare. With two,
        // index 0 is pf and index 1 is ps.
        if (measured.size() == 2) {
            for (const auto& p : levelgen::CheckGentler(measured[0], measured[1])) {
                std::fprintf(stderr, "%s\n", p.c_str());
                ++total;
            }
        }
        if (total) {
            std::fprintf(stderr, "levelgen: %zu problems\n", total);
            return 1;
        }
    } else {
        // dump: one level as text, for people checking the boards.
        const auto set = args["set"] == "ps" ? levelgen::LevelSet::Ps : levelgen::LevelSet::Pf;
        game::MainPlayConfigData ladder(args["in"] + "/" + levelgen::FolderOf(set), levelgen::LadderLevelCount);
        // Level files are read straight from disk here: the path is used as given, the text is
        // copied into bytes, and an unreadable file gives nullopt. The source is set before
        // GetLevelConfig asks for the level.
        game::MainPlayConfigByte::SetAssetSource({[&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                      auto text = engine::Files::ReadAll(path);
                                                      if (!text) return std::nullopt;
                                                      return std::vector<uint8_t>(text->begin(), text->end());
                                                  },
                                                  {}});
        auto level = ladder.GetLevelConfig(dumpLevel);
        if (!level) {
            std::fprintf(stderr, "levelgen: cannot read level %d of %s\n", dumpLevel, args["in"].c_str());
            return 1;
        }
        std::printf("id %s  %d x %d  difficult %d  \"%s\"\n", level->id.c_str(), level->row, level->col,
                    level->difficult, level->title.c_str());
        for (int r = 0; r < level->row; ++r) {
            // The letters lie in one string, row after row: on a board 5 wide, row 1 column 2 is
            // index 1 * 5 + 2 = 7.
            for (int c = 0; c < level->col; ++c) std::printf(" %c", level->letters[size_t(r * level->col + c)]);
            std::printf("\n");
        }
        auto list = [](const char* name, const std::vector<std::string>& words) {
            std::printf("%s:", name);
            for (const auto& w : words) std::printf(" %s", w.c_str());
            std::printf("\n");
        };
        list("answers", level->answers);
        list("extras", level->extras);
        list("bonus", level->bonus);
        // Problems are only printed here. Dump still returns 0, so a script must read the text
        // rather than the exit code.
        for (const auto& p : levelgen::CheckLevel(generator->Rules(), *level, dumpLevel))
            std::printf("problem: %s\n", p.c_str());
        return 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("levelgen %s: %d levels per set in %.1f s\n", command.c_str(), levelgen::LadderLevelCount, seconds);
    return 0;
}
