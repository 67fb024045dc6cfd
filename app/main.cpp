// The game executable: a window by default, or headless with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "engine/base/Log.h"
#include "engine/host/Host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(engine::HostOptions::Usage(), stdout);
            return 0;
        }
    std::string error;
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) {
        std::fprintf(stderr, "wordsearch: %s\n%s", error.c_str(), engine::HostOptions::Usage());
        return 2;
    }
    game::GameApp app;
    return options->headless ? engine::RunHeadless(*options, app) : engine::RunWindow(*options, app);
}
