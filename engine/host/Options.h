#pragma once
// Command-line options shared by the window and headless hosts.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HostOptions {
    // Sizes --size takes: below, nothing fits on screen; above, a frame no renderer here can hold.
    static constexpr int kMinSize = 100;
    static constexpr int kMaxSize = 8192;
    // Who is running: the name in messages and the window's title.
    std::string program = "wordsearch";
    std::string title = "Word Search";
    bool help = false;  // -h, --help
    bool headless = false;
    std::optional<long long> frames;  // --frames N
    std::string scriptPath;           // --script FILE
    std::string saveDir;              // --save-dir DIR
    std::string dataDir;              // --data-dir DIR
    std::string screenshotPath;       // --screenshot FILE
    std::string now;                  // --now YYYY-MM-DDTHH:MM:SS
    float dt = 1.0f / 60.0f;          // --dt SECONDS (headless step)
    int width = 540;                  // window size; the reference resolution is scaled to fit
    int height = 960;
    bool sizeGiven = false;  // --size was given (headless screens keep the reference size otherwise)
    bool stats = false;      // --stats: frames run, frames drawn and CPU time printed at exit

    // Nothing, with `error` set, on an unknown or malformed option.
    static std::optional<HostOptions> Parse(const std::vector<std::string>& args, std::string* error);
    // The options, one a line with what each does, for `program`'s --help and its refusals.
    // `operands` come before the options (a tool's own arguments, as "TEMPLATE.json").
    static std::string Usage(const std::string& program = "wordsearch", const std::string& operands = "");
};

}  // namespace engine
