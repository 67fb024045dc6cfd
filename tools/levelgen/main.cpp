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
#include <string>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Files.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayConfigData.h"
#include "tools/levelgen/LevelCheck.h"
#include "tools/levelgen/LevelGen.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: levelgen generate|validate|stats|dump --settings FILE --levels DIR "
                 "(--out DIR | --in DIR) [--threads N] [--no-rebuild] [--set pf|ps] [--band N] [--level N]\n");
    return 2;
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
    const int threads = args.contains("threads") ? std::max(1, std::atoi(args["threads"].c_str())) : 4;

    game::D::IsDebug = true;
    if (!game::GameSettings::Load(args["settings"]) || game::MainPlayConfigByte::CodeKeyStr().empty()) {
        std::fprintf(stderr, "levelgen: no CodeKeyStr in %s\n", args["settings"].c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto generator = levelgen::LevelGenerator::Load(args["levels"], &error);
    if (!generator) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    const levelgen::LevelSet sets[] = {levelgen::LevelSet::Pf, levelgen::LevelSet::Ps};
    auto chosenSets = [&]() -> std::vector<levelgen::LevelSet> {
        if (args["set"] == "pf") return {levelgen::LevelSet::Pf};
        if (args["set"] == "ps") return {levelgen::LevelSet::Ps};
        return {levelgen::LevelSet::Pf, levelgen::LevelSet::Ps};
    };

    if (command == "generate") {
        if (!args.contains("out")) return Usage();
        for (auto set : sets) {
            auto levels = generator->GenerateSet(set, levelgen::LadderLevelCount, threads);
            if (levels.empty()) {
                std::fprintf(stderr, "levelgen: could not make every level of %s\n", levelgen::NameOf(set));
                return 1;
            }
            game::WholePlayConfig whole;
            for (auto& l : levels) whole.levels.push_back(std::make_shared<game::SinglePlayConfig>(std::move(l)));
            game::MainPlayConfigByte writer;
            writer.SetWholeCrossConfig(std::move(whole));
            if (!writer.Write(args["out"] + "/" + levelgen::FolderOf(set))) return 1;
        }
    } else if (command == "validate" || command == "stats") {
        if (!args.contains("in")) return Usage();
        const bool stats = command == "stats";
        size_t total = 0;
        std::vector<levelgen::LadderStats> measured;
        for (auto set : stats ? chosenSets() : std::vector<levelgen::LevelSet>(std::begin(sets), std::end(sets))) {
            auto report = levelgen::ValidateFolder(*generator, set, args["in"] + "/" + levelgen::FolderOf(set),
                                                   rebuild && !stats, {}, threads);
            if (stats) {
                const int band = args.contains("band") ? std::max(1, std::atoi(args["band"].c_str())) : 500;
                std::printf("%s: %zu levels, %zu themes\n%s\n", levelgen::NameOf(set), report.stats.Levels().size(),
                            generator->Rules().Themes().size(),
                            levelgen::LadderStats::Format(report.stats.Bands(band)).c_str());
            }
            for (const auto& p : report.problems) std::fprintf(stderr, "%s: %s\n", levelgen::NameOf(set), p.c_str());
            total += report.problems.size();
            measured.push_back(std::move(report.stats));
        }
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
    } else if (command == "dump") {
        // One level as text, for people checking the boards.
        if (!args.contains("in") || !args.contains("level")) return Usage();
        const auto set = args["set"] == "ps" ? levelgen::LevelSet::Ps : levelgen::LevelSet::Pf;
        game::MainPlayConfigData ladder(args["in"] + "/" + levelgen::FolderOf(set), levelgen::LadderLevelCount);
        game::MainPlayConfigByte::SetAssetSource({[&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                      auto text = engine::Files::ReadAll(path);
                                                      if (!text) return std::nullopt;
                                                      return std::vector<uint8_t>(text->begin(), text->end());
                                                  },
                                                  {}});
        auto level = ladder.GetLevelConfig(std::atoi(args["level"].c_str()));
        if (!level) return 1;
        std::printf("id %s  %d x %d  difficult %d  \"%s\"\n", level->id.c_str(), level->row, level->col,
                    level->difficult, level->title.c_str());
        for (int r = 0; r < level->row; ++r) {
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
        for (const auto& p : levelgen::CheckLevel(generator->Rules(), *level, std::atoi(args["level"].c_str())))
            std::printf("problem: %s\n", p.c_str());
        return 0;
    } else {
        return Usage();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("levelgen %s: %d levels per set in %.1f s\n", command.c_str(), levelgen::LadderLevelCount, seconds);
    return 0;
}
