// levelgen: builds the main ladder's level files, or checks shipped ones.
//   levelgen generate --settings FILE --levels DIR --words DIR --out ASSETS_DIR [--threads N]
//   levelgen validate --settings FILE --levels DIR --words DIR --in ASSETS_DIR [--threads N] [--no-rebuild]
//   levelgen dump --settings FILE --levels DIR --words DIR --in ASSETS_DIR --set pf|ps --level N
// ASSETS_DIR is laid out by asset path: the sets go to Local/Config/Game/Play_pf and Play_ps.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Files.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayConfigData.h"
#include "tools/levelgen/LevelGen.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: levelgen generate|validate --settings FILE --levels DIR --words DIR "
                 "(--out DIR | --in DIR) [--threads N] [--no-rebuild]\n");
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
    for (const char* need : {"settings", "levels", "words"})
        if (!args.contains(need)) return Usage();
    const int threads = args.contains("threads") ? std::max(1, std::atoi(args["threads"].c_str())) : 4;

    game::D::IsDebug = true;
    if (!game::GameSettings::Load(args["settings"]) || game::MainPlayConfigByte::CodeKeyStr().empty()) {
        std::fprintf(stderr, "levelgen: no CodeKeyStr in %s\n", args["settings"].c_str());
        return 1;
    }
    std::string error;
    auto sources = levelgen::Sources::Load(args["levels"], args["words"], &error);
    if (!sources) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const levelgen::LevelSet sets[] = {levelgen::LevelSet::Pf, levelgen::LevelSet::Ps};

    if (command == "generate") {
        if (!args.contains("out")) return Usage();
        for (auto set : sets) {
            auto levels = levelgen::GenerateSet(*sources, set, levelgen::LadderLevelCount, threads);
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
    } else if (command == "validate") {
        if (!args.contains("in")) return Usage();
        size_t total = 0;
        for (auto set : sets) {
            auto problems = levelgen::ValidateFolder(*sources, set, args["in"] + "/" + levelgen::FolderOf(set), rebuild,
                                                     {}, threads);
            for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", levelgen::NameOf(set), p.c_str());
            total += problems.size();
        }
        if (total) {
            std::fprintf(stderr, "levelgen: %zu problems\n", total);
            return 1;
        }
    } else if (command == "dump") {
        // dump --in DIR --set pf|ps --level N: one level as text, for people checking the boards.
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
        return 0;
    } else {
        return Usage();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("levelgen %s: %d levels per set in %.1f s\n", command.c_str(), levelgen::LadderLevelCount, seconds);
    return 0;
}
