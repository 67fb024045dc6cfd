#pragma once
// What every tool does with its command line: --help (or -h) anywhere prints the usage and ends well; a bad
// line says why, shows the usage on stderr and ends with exit code 2.
#include <cstdio>
#include <string>

namespace tools {

inline bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") return true;
    return false;
}

inline int PrintUsage(const std::string& usage) {
    std::fputs(usage.c_str(), stdout);
    return 0;
}

inline int Refuse(const char* tool, const std::string& why, const std::string& usage) {
    std::fprintf(stderr, "%s: %s\n%s", tool, why.c_str(), usage.c_str());
    return 2;
}

}  // namespace tools
