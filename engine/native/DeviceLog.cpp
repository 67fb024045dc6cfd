#include "engine/native/DeviceLog.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"

namespace engine::native {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;
std::string g_path;
std::vector<Json> g_lines;
constexpr size_t kMaxKeptLines = 100000;  // the in-memory copy is for tests; the file has everything
}  // namespace

void DeviceLog::Open(const std::string& path) {
    Close();
    std::lock_guard lock(g_mutex);
    g_path = path;
    if (!path.empty()) {
        g_file = std::fopen(path.c_str(), "a");
        if (!g_file) Log::Error("[DeviceLog] Cannot open " + path);
    }
}

void DeviceLog::Close() {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_lines.clear();
    g_path.clear();
}

void DeviceLog::Write(Json line) {
    std::string text = JsonUtil::Dump(line);
    std::lock_guard lock(g_mutex);
    if (g_file) {
        std::fputs(text.c_str(), g_file);
        std::fputc('\n', g_file);
        std::fflush(g_file);  // a killed run still leaves its log
    }
    if (g_lines.size() < kMaxKeptLines) g_lines.push_back(std::move(line));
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
    Write({{"frame", Time::FrameCount()}, {"kind", "answer"}, {"object", objectName}, {"method", method}, {"arg", arg}});
}

void DeviceLog::Event(const std::string& name, const Json& params) {
    Write({{"frame", Time::FrameCount()}, {"kind", "event"}, {"name", name}, {"params", params}});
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
