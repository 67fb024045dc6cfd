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
#include "tools/journeygen/JourneyGen.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: journeygen generate|validate|dump --settings FILE --levels DIR "
                 "(--out DIR | --in DIR) [--no-rebuild] [--kind crumbs|initials --file K --record R]\n");
    return 2;
}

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

template <class Reader>
const typename Reader::Record* ReadRecord(Reader& reader, const std::string& path, int record) {
    auto text = engine::Files::ReadAll(path);
    if (!text) return nullptr;
    std::vector<uint8_t> bytes(text->begin(), text->end());
    if (!reader.Read(bytes)) return nullptr;
    return reader.GetLevelConfig(record);
}

int Dump(std::map<std::string, std::string>& args) {
    if (!args.contains("in") || !args.contains("file") || !args.contains("record")) return Usage();
    const int file = std::atoi(args["file"].c_str());
    const int record = std::atoi(args["record"].c_str());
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

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> args;
    bool rebuild = true;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--no-rebuild") {
            rebuild = false;
        } else if (a.starts_with("--") && i + 1 < argc) {
            args[a.substr(2)] = argv[++i];
        } else {
            return Usage();
        }
    }
    for (const char* need : {"settings", "levels"})
        if (!args.contains(need)) return Usage();

    game::D::IsDebug = true;
    if (!game::GameSettings::Load(args["settings"]) || game::MainPlayConfigByte::CodeKeyStr().empty()) {
        std::fprintf(stderr, "journeygen: no CodeKeyStr in %s\n", args["settings"].c_str());
        return 1;
    }
    if (command == "dump") return Dump(args);
    std::string error;
    auto main = levelgen::LevelGenerator::Load(args["levels"], &error);
    if (!main) {
        std::fprintf(stderr, "journeygen: %s\n", error.c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    if (command == "generate") {
        if (!args.contains("out")) return Usage();
        auto content = journeygen::Generate(*main, &error);
        if (!content) {
            std::fprintf(stderr, "journeygen: %s\n", error.c_str());
            return 1;
        }
        if (!journeygen::Write(*content, args["out"])) return 1;
    } else if (command == "validate") {
        if (!args.contains("in")) return Usage();
        const auto problems = journeygen::ValidateFolder(*main, args["in"], rebuild);
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        if (!problems.empty()) {
            std::fprintf(stderr, "journeygen: %zu problems\n", problems.size());
            return 1;
        }
    } else {
        return Usage();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("journeygen %s: %d Crumbs and %d Initials files of %d records in %.1f s\n", command.c_str(),
                journeygen::CrumbsFileCount, journeygen::InitialsFileCount, journeygen::RecordsPerFile, seconds);
    return 0;
}
