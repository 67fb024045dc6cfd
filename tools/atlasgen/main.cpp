// atlasgen: renders the game's SVG art into sprite atlases and loose sprites for the bundles.
//   atlasgen --art DIR --out GENERATED_ASSETS [--resources-out DIR] [--sheet FILE.png]
#include <cstdio>
#include <string>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/atlasgen/AtlasGen.h"

// The font and text libraries under librsvg keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name, so the C linkage must stay. Each "leak:" line
    // silences the leaks whose allocation stack matches that pattern.
    return "leak:libfontconfig\nleak:libpango\nleak:libharfbuzz\nleak:libglib\nleak:libgobject\n";
}

extern "C" const char* __lsan_default_options() {
    // Keeps the sanitizer from listing the matched suppressions at exit.
    return "print_suppressions=0";
}

namespace {
const char* kUsage =
    "usage: atlasgen --art DIR --out GENERATED_ASSETS [--resources-out DIR] [--sheet FILE.png]\n"
    "  Renders every assets/Art/**/atlas.json with its SVG sources into PNG atlases and loose sprites under\n"
    "  GENERATED_ASSETS (and the built-in resources under --resources-out); --sheet writes contact sheets.\n";
}  // namespace

int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    std::vector<std::string> args(argv + 1, argv + argc);
    // maxPage has no option on the command line and keeps its default of 4096.
    tools::AtlasGen::Options o;
    // Takes whole pairs only: of three arguments the loop reads the first two and leaves the third
    // to the odd-count check below. An option given twice keeps its last value.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--art")
            o.artRoot = args[i + 1];
        else if (args[i] == "--out")
            o.assetsOut = args[i + 1];
        else if (args[i] == "--resources-out")
            o.resourcesOut = args[i + 1];
        else if (args[i] == "--sheet")
            o.sheet = args[i + 1];
        else
            return tools::Refuse("atlasgen", "unknown option " + args[i], kUsage);
    }
    if (args.size() % 2) return tools::Refuse("atlasgen", "option " + args.back() + " needs a value", kUsage);
    // An option passed with an empty value is refused like one left out.
    if (o.artRoot.empty() || o.assetsOut.empty())
        return tools::Refuse("atlasgen", "--art and --out are needed", kUsage);
    tools::AtlasGen::Stats stats;
    std::string error;
    if (!tools::AtlasGen::Run(o, &stats, &error)) {
        std::fprintf(stderr, "atlasgen: %s\n", error.c_str());
        return 1;
    }
    std::string pages;
    // The separator goes before each entry but the first, as in "A 64x64, B 32x32".
    for (const auto& p : stats.pages) pages += (pages.empty() ? "" : ", ") + p;
    std::printf("atlasgen: %d sprites, %d atlases (%s), %d loose\n", stats.sprites, stats.atlases, pages.c_str(),
                stats.loose);
    return 0;
}
