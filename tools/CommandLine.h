#pragma once
// What every tool does with its command line: --help (or -h) anywhere prints the usage and ends well; a bad
// line says why, shows the usage on stderr and ends with exit code 2.
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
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

// A whole number in [min, max], written out in full; nothing otherwise.
inline std::optional<int> WholeNumber(const std::string& text, int min, int max) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

// The options from argv[first] on: `--NAME VALUE` for a name in `valued` (a later one wins), `--NAME` alone
// for a name in `flags`. `error` says what was wrong with the line, empty when nothing was.
struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::string error;
};

inline Options ParseOptions(int argc, char** argv, int first, const std::set<std::string>& valued,
                            const std::set<std::string>& flags = {}) {
    Options o;
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string name = a.starts_with("--") ? a.substr(2) : std::string();
        if (flags.contains(name)) {
            o.flags.insert(name);
        } else if (valued.contains(name)) {
            if (i + 1 >= argc) {
                o.error = a + " needs a value";
                return o;
            }
            o.values[name] = argv[++i];
        } else {
            o.error = "unknown option '" + a + "'";
            return o;
        }
    }
    return o;
}

}  // namespace tools
