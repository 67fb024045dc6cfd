/*
 * Resolves the two base folders behind one mutex. Each getter works out its default on first use
 * and keeps it, so a non-empty path set beforehand wins over the default. Setting an empty string
 * brings the default back on the next get.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::string g_persistent;
std::string g_streaming;

std::string DefaultPersistent() {
    // The *xdg test treats a variable that is set but empty like an unset one; otherwise the
    // folder would become /wordsearch at the filesystem root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wordsearch";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wordsearch";
    return (std::filesystem::temp_directory_path() / "wordsearch").string();
}

}  // namespace

const std::string& Paths::PersistentDataPath() {
    std::lock_guard lock(g_mutex);
    if (g_persistent.empty()) g_persistent = DefaultPersistent();
    return g_persistent;
}

const std::string& Paths::StreamingAssetsPath() {
    std::lock_guard lock(g_mutex);
    if (g_streaming.empty()) g_streaming = ExecutableDir() + "/data";
    return g_streaming;
}

void Paths::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(g_mutex);
    g_persistent = std::move(path);
}

void Paths::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(g_mutex);
    g_streaming = std::move(path);
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link the streaming default becomes ./data, relative to the working
    // directory.
    if (ec) return ".";
    return exe.parent_path().string();
}

std::string Paths::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace engine
