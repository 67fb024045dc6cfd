// The game executable: a window by default, or headless with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/io/Paths.h"
#include "game/GameApp.h"

namespace {

// Turns the command line into one run of the game. A request for help is answered first; otherwise
// the arguments are parsed, and the parsed options choose the host that runs the app. The exit
// code is 0 after help, 2 when the arguments do not parse, and the host's own result in any other
// case.
std::string Help() {
    return "Word Search: find each level's words on the letter grid. In the window the mouse is the finger and\n"
           "Escape is the back key.\n\n" +
           engine::HostOptions::Usage("wordsearch") +
           "\n"
           "The save folder (now " +
           engine::Paths::PersistentDataPath() +
           ") holds the saved game and the preferences, an optional\n"
           "device.json that sets the desktop device's answers (country, memory, notch, A/B groups, ads, network)\n"
           "over the shipped data/device.json, and device-log.jsonl: every call to the device side, its answers\n"
           "and every analytics event, one JSON object a line, each run starting with a \"run\" line that names\n"
           "the build version and the folders.\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before parsing, so help wins over a bad argument elsewhere on the line.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(Help().c_str(), stdout);
            return 0;
        }
    std::string error;
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) {
        // Goes to stderr, with the parser's reason first and the usage after it.
        std::fprintf(stderr, "wordsearch: %s\n%s", error.c_str(), engine::HostOptions::Usage("wordsearch").c_str());
        return 2;
    }
    game::GameApp app;
    return options->headless ? engine::RunHeadless(*options, app) : engine::RunWindow(*options, app);
}
