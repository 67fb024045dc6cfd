// configwriter TABLES_DIR OUT_FILE: turns the source tables into the binary config file the game reads.
#include <cstdio>
#include <string>

#include "core/ConfigWriter.h"
#include "engine/io/Files.h"
#include "tools/CommandLine.h"

namespace {
const char* kUsage =
    "usage: configwriter TABLES_DIR OUT_FILE\n"
    "\n"
    "Turns the config tables (TABLES_DIR/<key>.json, each a JSON array of row objects) into the binary\n"
    "config file the game reads (Local/Config/Excel/config.bytes in the build). A missing, empty or mistyped\n"
    "table is an error.\n"
    "  -h, --help   this text\n";
}  // namespace

int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    // The count is tested first, because argv[1] and argv[2] can be read only when both are there.
    // A leading dash is taken for an option, so an output file named -out is refused too.
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-')
        return tools::Refuse("configwriter",
                             argc < 3 ? "a tables folder and an output file are needed" : "unexpected arguments",
                             kUsage);
    std::string error;
    auto bytes = game::ConfigWriter::WriteConfig(argv[1], &error);
    if (!bytes) {
        std::fprintf(stderr, "configwriter: %s\n", error.c_str());
        return 1;
    }
    std::string out(argv[2]);
    // Only a path with a slash names a folder to create: build/config.bytes gives build, while a
    // bare config.bytes skips the step.
    auto slash = out.find_last_of('/');
    if (slash != std::string::npos) engine::Files::EnsureDirectory(out.substr(0, slash));
    // The size is passed along because the data is binary: without it the string would end at the
    // first zero byte.
    std::string data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!engine::Files::WriteAtomic(out, data, &error)) {
        std::fprintf(stderr, "configwriter: cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
