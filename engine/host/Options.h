#pragma once
// Command-line options shared by the window and headless hosts.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HostOptions {
    bool headless = false;
    std::optional<long long> frames;   // --frames N
    std::string scriptPath;            // --script FILE
    std::string saveDir;               // --save-dir DIR
    std::string dataDir;               // --data-dir DIR
    std::string screenshotPath;        // --screenshot FILE
    std::string now;                   // --now YYYY-MM-DDTHH:MM:SS
    float dt = 1.0f / 60.0f;           // --dt SECONDS (headless step)
    int width = 540;                   // window size; the reference resolution is scaled to fit
    int height = 960;

    // Nothing, with `error` set, on an unknown or malformed option.
    static std::optional<HostOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};

}  // namespace engine
