// journeygen: builds the journey's level files, or checks shipped ones.
//   journeygen generate --settings FILE --levels DIR --out ASSETS_DIR
//   journeygen validate --settings FILE --levels DIR --in ASSETS_DIR [--no-rebuild]
//   journeygen dump --settings FILE --levels DIR --in ASSETS_DIR --kind crumbs|initials --file K --record R
// ASSETS_DIR is laid out by asset path: Local/Config/Game/Crumbs and Local/Config/Game/Initials.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Files.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyPlayConfigByte.h"
#include "play/main/MainPlayConfigByte.h"
#include "tools/CommandLine.h"
#include "tools/journeygen/JourneyGen.h"
#include "tools/levelgen/LevelCheck.h"

namespace {

// Also handed to every refusal, not just printed for -h. The ranges 0 to 6, 0 to 5 and 0 to 24 are
// typed out by hand, while main checks against CrumbsFileCount, InitialsFileCount and
// RecordsPerFile, so a change to those constants has to be carried over here.
const char* kUsage =
    "usage: journeygen generate --settings FILE --levels DIR --out ASSETS_DIR\n"
    "       journeygen validate --settings FILE --levels DIR --in ASSETS_DIR [--no-rebuild]\n"
    "       journeygen dump     --settings FILE --levels DIR --in ASSETS_DIR --kind crumbs|initials --file K\n"
    "                           --record R\n"
    "\n"
    "  generate    builds the journey's Crumbs files 0 to 6 (6: the introduction) and Initials files 0 to 5\n"
    "  validate    decodes every journey file and checks counts, boards, answers, extras, crumbs, the Initials\n"
    "              target and count, and the main levels' rules; rebuilds and compares bytes unless --no-rebuild\n"
    "  dump        prints one record: its board and its words\n"
    "\n"
    "  --settings FILE   the build settings (assets/settings.json: the level-file key)\n"
    "  --levels DIR      the word lists and seed the main levels use (assets/Levels)\n"
    "  --out / --in DIR  the generated assets tree; the files live in Local/Config/Game/Crumbs and Initials\n"
    "  --kind            dump: crumbs or initials\n"
    "  --file K          dump: the file, 0 to 6 for crumbs, 0 to 5 for initials\n"
    "  --record R        dump: the record in the file, 0 to 24\n"
    "  -h, --help        this text\n";

int Refuse(const std::string& why) {
    return tools::Refuse("journeygen", why, kUsage);
}

// The letters lie row after row: on a board 5 wide, row 2, column 3 is letters[2 * 5 + 3], index
// 13. The index is not checked, so the string has to hold at least row * col characters.
void PrintBoard(const std::string& id, int row, int col, const std::string& letters, const std::string& title) {
    std::printf("id %s  %d x %d  \"%s\"\n", id.c_str(), row, col, title.c_str());
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < col; ++c) std::printf(" %c", letters[size_t(r * col + c)]);
        std::printf("\n");
    }
}

void PrintList(const char* name, const std::vector<std::string>& words) {
    std::printf("%s:", name);
    for (const auto& w : words) std::printf(" %s", w.c_str());
    std::printf("\n");
}

// Works for both kinds because the two readers offer the same Record, Read and GetLevelConfig. The
// caller owns the reader and keeps it until it is done with the returned pointer. Null stands for
// an unreadable file, bytes that do not decode or a record that is not there, all under one
// message.
template <class Reader>
const typename Reader::Record* ReadRecord(Reader& reader, const std::string& path, int record) {
    auto text = engine::Files::ReadAll(path);
    std::vector<uint8_t> bytes;
    if (text) bytes.assign(text->begin(), text->end());
    // The && keeps Read from running on the empty buffer of an unreadable file, and GetLevelConfig
    // from running before a successful Read.
    const auto* found = text && reader.Read(bytes) ? reader.GetLevelConfig(record) : nullptr;
    if (!found) std::fprintf(stderr, "journeygen: no record %d in %s\n", record, path.c_str());
    return found;
}

// Relies on main having checked the kind: whatever is not initials is treated as crumbs. The
// result is the exit code, 1 when ReadRecord has already reported the trouble.
int Dump(std::map<std::string, std::string>& args, int file, int record) {
    if (args["kind"] == "initials") {
        game::JourneyPlayConfigInitialsByte reader;
        const auto* c = ReadRecord(reader,
                                   args["in"] + "/" + game::JourneyDataMgr::InitialsRootPath + "/" +
                                       game::JourneyPlayConfigInitialsByte::FileName(file),
                                   record);
        if (!c) return 1;
        PrintBoard(c->id, c->row, c->col, c->letters, c->title);
        std::printf("find %d words starting with %s\n", c->count, c->target.c_str());
        PrintList("answers", c->answers);
        PrintList("extras", c->extras);
        return 0;
    }
    game::JourneyPlayConfigCrumbsByte reader;
    const auto* c = ReadRecord(reader,
                               args["in"] + "/" + game::JourneyDataMgr::CrumbRootPath + "/" +
                                   game::JourneyPlayConfigCrumbsByte::FileName(file),
                               record);
    if (!c) return 1;
    PrintBoard(c->id, c->row, c->col, c->letters, c->title);
    PrintList("answers", c->answers);
    PrintList("crumbs", c->crumbs);
    PrintList("extras", c->extras);
    return 0;
}

}  // namespace

// The arguments are checked in full before settings or word lists are loaded, so a mistyped
// command line is refused at once. Bad usage leaves through Refuse; failures during the work
// return 1.
int main(int argc, char** argv) {
    // Comes before the command is looked at, since a lone -h would otherwise be refused as an
    // unknown command.
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    if (argc < 2) return Refuse("a command is needed: generate, validate or dump");
    const std::string command = argv[1];
    if (command != "generate" && command != "validate" && command != "dump")
        return Refuse("unknown command '" + command + "'");
    tools::Options options = tools::ParseOptions(
        argc, argv, 2, {"settings", "levels", "out", "in", "kind", "file", "record"}, {"no-rebuild"});
    if (!options.error.empty()) return Refuse(options.error);
    auto& args = options.values;
    const bool rebuild = !options.flags.contains("no-rebuild");
    for (const char* need : {"settings", "levels"})
        if (!args.contains(need)) return Refuse(command + " needs --" + need);
    if (command == "generate" && !args.contains("out")) return Refuse("generate needs --out");
    if (command != "generate" && !args.contains("in")) return Refuse(command + " needs --in");
    int dumpFile = 0, dumpRecord = 0;
    if (command == "dump") {
        // A missing --kind comes out of the map as an empty string and is refused by the test that
        // follows.
        const std::string kind = args["kind"];
        if (kind != "crumbs" && kind != "initials")
            return Refuse("--kind needs crumbs or initials, not '" + kind + "'");
        // The upper limit follows the kind: --file 6 passes for crumbs (7 files) but is refused
        // for initials (6 files, so 0 to 5).
        const int files = kind == "crumbs" ? journeygen::CrumbsFileCount : journeygen::InitialsFileCount;
        auto file = tools::WholeNumber(args["file"], 0, files - 1);
        if (!file)
            return Refuse("--file needs a " + kind + " file from 0 to " + std::to_string(files - 1) + ", not '" +
                          args["file"] + "'");
        auto record = tools::WholeNumber(args["record"], 0, journeygen::RecordsPerFile - 1);
        if (!record)
            return Refuse("--record needs a record from 0 to " + std::to_string(journeygen::RecordsPerFile - 1) +
                          ", not '" + args["record"] + "'");
        dumpFile = *file;
        dumpRecord = *record;
    }

    game::D::IsDebug = true;
    // Load has to run first, as the || reads CodeKeyStr only after it has succeeded. An empty key
    // stops every command, dump included.
    if (!game::GameSettings::Load(args["settings"]) || game::MainPlayConfigByte::CodeKeyStr().empty()) {
        std::fprintf(stderr, "journeygen: no CodeKeyStr in %s\n", args["settings"].c_str());
        return 1;
    }
    // Leaves before the word lists are loaded, as printing a record does not use them.
    if (command == "dump") return Dump(args, dumpFile, dumpRecord);
    std::string error;
    // From here on this local hides the function's own name; it is the generator that Generate and
    // ValidateFolder take as their first argument.
    auto main = levelgen::LevelGenerator::Load(args["levels"], &error);
    if (!main) {
        std::fprintf(stderr, "journeygen: %s\n", error.c_str());
        return 1;
    }
    // Started after the word lists are loaded, so the time printed at the end covers the work
    // alone.
    const auto started = std::chrono::steady_clock::now();
    if (command == "generate") {
        // Content arrives whole or not at all: one record that cannot be made ends the run before
        // Write is called.
        auto content = journeygen::Generate(*main, &error);
        if (!content) {
            std::fprintf(stderr, "journeygen: %s\n", error.c_str());
            return 1;
        }
        if (!journeygen::Write(*content, args["out"])) return 1;
    } else {
        const auto problems = journeygen::ValidateFolder(*main, args["in"], rebuild);
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        for (const auto& [kind, n] : levelgen::Tally(problems)) std::fprintf(stderr, "  %6d %s\n", n, kind.c_str());
        // A single problem is enough for exit code 1, so a calling script can go by the code
        // alone.
        if (!problems.empty()) {
            std::fprintf(stderr, "journeygen: %zu problems\n", problems.size());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Reached only on success. The figures for files and records are the constants, not a count of
    // what was handled.
    std::printf("journeygen %s: %d Crumbs and %d Initials files of %d records in %.1f s\n", command.c_str(),
                journeygen::CrumbsFileCount, journeygen::InitialsFileCount, journeygen::RecordsPerFile, seconds);
    return 0;
}
