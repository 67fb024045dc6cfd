#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

void DefaultSink(LogLevel level, std::string_view text) {
    static const char* const kNames[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

struct ListenerEntry {
    Log::ListenerId id;
    std::thread::id thread;
    Log::Listener listener;
};

std::mutex& ListenerMutex() {
    static std::mutex m;
    return m;
}

std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> listeners;
    return listeners;
}

std::atomic<size_t> g_listenerCount{0};
thread_local bool t_inListener = false;

std::atomic<int> g_minLevel{static_cast<int>(LogLevel::Info)};
std::atomic<bool> g_enabled{true};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (!g_enabled.load(std::memory_order_relaxed) || static_cast<int>(level) < g_minLevel.load(std::memory_order_relaxed))
        return;
    {
        std::lock_guard lock(SinkMutex());
        CurrentSink()(level, text);
    }
    if (g_listenerCount.load(std::memory_order_relaxed) == 0 || t_inListener) return;
    std::vector<Listener> heard;
    {
        std::lock_guard lock(ListenerMutex());
        for (const auto& e : Listeners())
            if (e.thread == std::this_thread::get_id()) heard.push_back(e.listener);
    }
    struct Hearing {
        Hearing() { t_inListener = true; }
        ~Hearing() { t_inListener = false; }
    } hearing;
    for (const auto& l : heard) l(text, std::string_view(), level);
}

Log::ListenerId Log::AddListener(Listener listener) {
    static ListenerId next = 0;
    std::lock_guard lock(ListenerMutex());
    ListenerId id = ++next;
    Listeners().push_back({id, std::this_thread::get_id(), std::move(listener)});
    g_listenerCount = Listeners().size();
    return id;
}

void Log::RemoveListener(ListenerId id) {
    std::lock_guard lock(ListenerMutex());
    auto& all = Listeners();
    std::erase_if(all, [id](const ListenerEntry& e) { return e.id == id; });
    g_listenerCount = all.size();
}

void Log::SetMinLevel(LogLevel level) { g_minLevel = static_cast<int>(level); }
LogLevel Log::MinLevel() { return static_cast<LogLevel>(g_minLevel.load()); }
void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

LogCapture::LogCapture() : _previousLevel(Log::MinLevel()), _previousEnabled(Log::Enabled()) {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(_mutex);
        _entries.push_back({level, std::string(text)});
    });
    Log::SetMinLevel(LogLevel::Info);
    Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
    Log::SetMinLevel(_previousLevel);
    Log::SetEnabled(_previousEnabled);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
