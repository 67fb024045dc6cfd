#include "engine/native/DeviceLog.h"

#include <sys/statvfs.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"

namespace engine::native {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;
std::string g_path;
std::vector<Json> g_lines;
size_t g_fileBytes = 0;  // of the current file
size_t g_sinceSpaceCheck = 0;
bool g_spaceChecked = false;  // in this run
uint64_t g_freeAtCheck = 0;
bool g_lowOnSpace = false;
size_t g_maxFileBytes = DeviceLog::kMaxFileBytes;
uint64_t g_reserveBytes = DeviceLog::kReserveBytes;
constexpr size_t kSpaceCheckEvery = 64u << 10;
std::atomic<uint64_t> g_events{0};
constexpr size_t kMaxKeptLines = 100000;  // the in-memory copy is for tests

std::string OlderPath() {
    std::filesystem::path p(g_path);
    return (p.parent_path() / (p.stem().string() + ".1" + p.extension().string())).string();
}

// Free space for this program on the log's disk; the most it could be when unknown.
uint64_t FreeBytes() {
    struct statvfs fs {};
    if (::statvfs(g_path.c_str(), &fs) != 0) return UINT64_MAX;
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// False when the file cannot be opened (the caller logs it, outside the lock).
bool OpenFile() {
    g_file = std::fopen(g_path.c_str(), "a");
    if (!g_file) return false;
    std::error_code ec;
    auto size = std::filesystem::file_size(g_path, ec);
    g_fileBytes = ec ? 0 : static_cast<size_t>(size);
    return true;
}

// The current file becomes the older one (replacing it) and a new one starts.
bool Rotate() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    std::error_code ec;
    std::filesystem::rename(g_path, OlderPath(), ec);
    if (ec) std::filesystem::remove(g_path, ec);
    return OpenFile();
}

// Saves need the disk more than the log does: below the reserve nothing more is written. `nowLow` tells
// when the disk has just become short. The disk is looked at before the run's first line, then every
// 64 KB, and sooner when what was written since could have reached the reserve.
bool RoomToWrite(size_t bytes, bool* nowLow) {
    g_sinceSpaceCheck += bytes;
    const bool mayReachReserve = g_freeAtCheck < g_reserveBytes + g_sinceSpaceCheck;
    if (!g_spaceChecked || g_sinceSpaceCheck >= kSpaceCheckEvery || (mayReachReserve && !g_lowOnSpace)) {
        g_spaceChecked = true;
        g_sinceSpaceCheck = 0;
        g_freeAtCheck = FreeBytes();
        bool low = g_freeAtCheck < g_reserveBytes + bytes;
        *nowLow = low && !g_lowOnSpace;
        g_lowOnSpace = low;
    }
    return !g_lowOnSpace;
}

}  // namespace

void DeviceLog::Open(const std::string& path) {
    Close();
    bool opened = true;
    {
        std::lock_guard lock(g_mutex);
        g_path = path;
        g_lowOnSpace = false;
        g_sinceSpaceCheck = 0;
        g_spaceChecked = false;
        if (path.empty()) return;
        opened = OpenFile() && (g_fileBytes < g_maxFileBytes || Rotate());
    }
    if (!opened) Log::Error("[DeviceLog] Cannot open " + path);
}

void DeviceLog::Close() {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_lines.clear();
    g_path.clear();
    g_fileBytes = 0;
}

void DeviceLog::SetLimits(size_t maxFileBytes, uint64_t reserveBytes) {
    std::lock_guard lock(g_mutex);
    g_maxFileBytes = maxFileBytes;
    g_reserveBytes = reserveBytes;
}

void DeviceLog::Write(Json line) {
    std::string text = JsonUtil::Dump(line);
    text += '\n';
    bool nowLow = false, rotateFailed = false;
    uint64_t reserve = 0;
    std::string path;
    {
        std::lock_guard lock(g_mutex);
        if (g_file && g_fileBytes > 0 && g_fileBytes + text.size() > g_maxFileBytes) rotateFailed = !Rotate();
        if (g_file && RoomToWrite(text.size(), &nowLow)) {
            std::fputs(text.c_str(), g_file);
            std::fflush(g_file);  // a killed run still leaves its log
            g_fileBytes += text.size();
        }
        if (g_lines.size() < kMaxKeptLines) g_lines.push_back(std::move(line));
        reserve = g_reserveBytes;
        if (rotateFailed) path = g_path;
    }
    // Outside the lock: a log listener may write to this log.
    if (rotateFailed) Log::Error("[DeviceLog] Cannot open " + path + " again; the device log stops");
    if (nowLow)
        Log::Error("[DeviceLog] Less than " + std::to_string(reserve >> 20) +
                   " MB free on the save disk; the device log pauses");
}

void DeviceLog::Call(const std::string& className, const std::string& method, const Json& args) {
    Call(className, method, args, Time::FrameCount());
}

void DeviceLog::Call(const std::string& className, const std::string& method, const Json& args,
                     unsigned long long frame) {
    Write({{"frame", frame}, {"kind", "call"}, {"class", className}, {"method", method}, {"args", args}});
}

void DeviceLog::Run(const Json& facts) {
    Json line = {{"frame", Time::FrameCount()}, {"kind", "run"}};
    if (facts.is_object()) line.update(facts);
    Write(std::move(line));
}

void DeviceLog::Answer(const std::string& objectName, const std::string& method, const std::string& arg) {
    Write(
        {{"frame", Time::FrameCount()}, {"kind", "answer"}, {"object", objectName}, {"method", method}, {"arg", arg}});
}

void DeviceLog::Event(const std::string& name, const Json& params) {
    g_events.fetch_add(1, std::memory_order_relaxed);
    Write({{"frame", Time::FrameCount()}, {"kind", "event"}, {"name", name}, {"params", params}});
}

uint64_t DeviceLog::EventsLogged() {
    return g_events.load(std::memory_order_relaxed);
}

std::vector<Json> DeviceLog::Lines() {
    std::lock_guard lock(g_mutex);
    return g_lines;
}

std::string DeviceLog::Path() {
    std::lock_guard lock(g_mutex);
    return g_path;
}

}  // namespace engine::native
