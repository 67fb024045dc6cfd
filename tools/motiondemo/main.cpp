// The motion demo in a window (default) or headless: motiondemo --headless --frames 90 --screenshot out.png
#include <cstdio>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "tools/CommandLine.h"
#include "tools/motiondemo/MotionDemoScene.h"

namespace {

// Keeps the nodes as a member because the card's callback writes to them during the run; a local
// in Boot would be gone by then.
class DemoApp : public engine::HostApp {
public:
    void Boot(engine::Player& player) override { motiondemo::BuildMotionDemo(player, &_nodes); }

private:
    motiondemo::DemoNodes _nodes;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "motiondemo: the engine's tweens, clips and particles on one screen.\n" +
                              engine::HostOptions::Usage("motiondemo");
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(usage);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    // Parse gets the arguments without the program name, and an empty result leaves its reason in
    // error.
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) return tools::Refuse("motiondemo", error, usage);
    options->program = "motiondemo";
    options->title = "motiondemo";
    // Lives in main, so it outlasts whichever run function is used below.
    DemoApp app;
    return options->headless ? engine::RunHeadless(*options, app) : engine::RunWindow(*options, app);
}
