#pragma once
// A new folder under /tmp for one test, removed with all it holds when the test is done with it.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace game::test {

struct TempFolder {
    std::string path;
    // The folder is named /tmp/<prefix>-XXXXXX.
    explicit TempFolder(const std::string& prefix = "ws-e2e") {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace game::test
