// configwriter TABLES_DIR OUT_FILE: turns the source tables into the binary config file the game reads.
#include <cstdio>
#include <string>

#include "core/ConfigWriter.h"
#include "engine/io/Files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TABLES_DIR OUT_FILE\n", argv[0]);
        return 2;
    }
    std::string error;
    auto bytes = game::ConfigWriter::WriteConfig(argv[1], &error);
    if (!bytes) {
        std::fprintf(stderr, "configwriter: %s\n", error.c_str());
        return 1;
    }
    std::string out(argv[2]);
    auto slash = out.find_last_of('/');
    if (slash != std::string::npos) engine::Files::EnsureDirectory(out.substr(0, slash));
    std::string data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!engine::Files::WriteAtomic(out, data, &error)) {
        std::fprintf(stderr, "configwriter: cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
