// bindgen: writes the page bindings (ui/bindings/<Name>.h and Bindings.cpp) from the UI templates, and the
// templates the game ships, whose binding components point at the bound nodes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/bindgen/BindGen.h"

namespace {
// Shown both for a help request and after a refused command line, so it has to stay in step with
// the option names tested in main.
const char* const kUsage =
    "usage: bindgen --source ASSETS [--source ASSETS ...] --code DIR [--assets DIR] [--resources DIR]\n"
    "  Reads the *.prefab templates under Local/UI and Resources/UI of each source tree. A template marks a\n"
    "  binding with a component named like its node whose fields hold \"bind\": [node paths below it].\n"
    "  --code DIR       the classes go to DIR/ui/bindings/ (<Name>.h, Bindings.cpp)\n"
    "  --assets DIR     shipped Local/... templates, with the binding's references filled in\n"
    "  --resources DIR  shipped Resources/... templates (the built-in resources folder)\n"
    "  A bound node the template does not hold fails the run (exit 1), naming the node's path.\n";
}

// Options come as name and value pairs, so the loop walks the arguments two at a time: with
// --source A --code B it stops at positions 0 and 2.
int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    std::vector<std::string> args(argv + 1, argv + argc);
    tools::BindGen::Options o;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& a = args[i];
        // The name is tested before its value, so a lone unknown word is reported as unknown and
        // not as lacking a value.
        if (a != "--source" && a != "--code" && a != "--assets" && a != "--resources")
            return tools::Refuse("bindgen", "unknown option '" + a + "'", kUsage);
        // With three arguments the last name sits at i = 2 and i + 1 = 3 is past the end, so this
        // test must come before args[i + 1] is read.
        if (i + 1 >= args.size()) return tools::Refuse("bindgen", a + " needs a value", kUsage);
        const std::string& v = args[i + 1];
        // A repeated --source adds another tree, while a repeated option of the other kinds
        // replaces the earlier value.
        if (a == "--source")
            o.sourceRoots.push_back(v);
        else if (a == "--code")
            o.codeOut = v;
        else if (a == "--assets")
            o.assetsOut = v;
        else
            o.resourcesOut = v;
    }
    // The --assets and --resources folders may be left out; Run then gets them as empty strings.
    if (o.sourceRoots.empty() || o.codeOut.empty())
        return tools::Refuse("bindgen", "needs --source and --code", kUsage);
    tools::BindGen::Stats stats;
    std::vector<std::string> errors;
    if (!tools::BindGen::Run(o, &stats, &errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "bindgen: %s\n", e.c_str());
        return 1;
    }
    std::printf("bindgen: %d bindings from %d templates, %d nodes, %d fields (%d files changed)\n", stats.bindings,
                stats.templates, stats.nodes, stats.fields, stats.written);
    return 0;
}
