/*
 * Filters messages by an on/off switch and a minimum level, hands each one that passes to the
 * single current sink, then to the listeners registered on the writing thread. The sink and the
 * listener list have a mutex each, and the filter settings are atomics read without a lock.
 * LogCapture builds on this by swapping in a sink that stores entries, and puts the earlier sink
 * and filter back when destroyed.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace engine {
namespace {

// Created on first use, so logging also works from the constructors of other static objects.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

void DefaultSink(LogLevel level, std::string_view text) {
    // Indexed by the level's number, so the order must follow LogLevel.
    static const char* const kNames[] = {"info", "warning", "error"};
    // Whatever a message holds, it stays one line: nothing in it can pass for a line of its own.
    std::string safe;
    if (text.find_first_of("\n\r") != std::string_view::npos) {
        safe = Log::Escape(text, std::string_view::npos);
        text = safe;
    }
    // The precision bounds the read, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not one.
size_t Utf8Sequence(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is not read past it.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // The lead byte gives the top bits and each further byte six more: E2 82 AC gives 2, then
    // 0x82, then 0x20AC.
    uint32_t cp = n == 2 ? (lead & 0x1Fu) : n == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

// Hold SinkMutex while using the returned reference; SetSink replaces what it refers to.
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

// Lets Write skip ListenerMutex when nobody listens. It is updated under that mutex after each
// change to the list.
std::atomic<size_t> g_listenerCount{0};
// Per thread: set while listeners run, so a message they write reaches the sink but does not call
// them again.
thread_local bool t_inListener = false;

std::atomic<int> g_minLevel{static_cast<int>(LogLevel::Info)};
std::atomic<bool> g_enabled{true};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (!g_enabled.load(std::memory_order_relaxed) ||
        static_cast<int>(level) < g_minLevel.load(std::memory_order_relaxed))
        return;
    {
        // The sink runs with this non-recursive mutex held, so calls never overlap, and a sink
        // must not write to the log or call SetSink itself.
        std::lock_guard lock(SinkMutex());
        CurrentSink()(level, text);
    }
    if (g_listenerCount.load(std::memory_order_relaxed) == 0 || t_inListener) return;
    // Matching listeners are copied and called after the lock is released, so a listener may add
    // or remove listeners. One removed meanwhile can still hear the current message.
    std::vector<Listener> heard;
    {
        std::lock_guard lock(ListenerMutex());
        for (const auto& e : Listeners())
            if (e.thread == std::this_thread::get_id()) heard.push_back(e.listener);
    }
    // The destructor clears the flag even when a listener throws; otherwise this thread's
    // listeners would stay deaf.
    struct Hearing {
        Hearing() { t_inListener = true; }
        ~Hearing() { t_inListener = false; }
    } hearing;
    for (const auto& l : heard) l(text, std::string_view(), level);
}

Log::ListenerId Log::AddListener(Listener listener) {
    static ListenerId next = 0;
    std::lock_guard lock(ListenerMutex());
    // The first id is 1. The counter is guarded by ListenerMutex.
    ListenerId id = ++next;
    Listeners().push_back({id, std::this_thread::get_id(), std::move(listener)});
    g_listenerCount = Listeners().size();
    return id;
}

void Log::RemoveListener(ListenerId id) {
    std::lock_guard lock(ListenerMutex());
    auto& all = Listeners();
    // Matches by id alone, so removal works from another thread, and an unknown id changes
    // nothing.
    std::erase_if(all, [id](const ListenerEntry& e) { return e.id == id; });
    g_listenerCount = all.size();
}

std::string Log::Escape(std::string_view text, size_t maxBytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    size_t i = 0;
    // The limit counts escaped output and is tested before each unit, so units stay whole and the
    // last may overshoot: with a limit of 5, "abcd" plus byte 0x01 gives the 8 bytes "abcd\x01".
    for (; i < text.size() && out.size() < maxBytes;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (size_t n = Utf8Sequence(text, i)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
        ++i;
    }
    // Input is left over only after a cut: 300 letters at the default limit give 200 letters and
    // "... (300 bytes)".
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel = static_cast<int>(level);
}
LogLevel Log::MinLevel() {
    return static_cast<LogLevel>(g_minLevel.load());
}
void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Log::Enabled() {
    return g_enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    // Waits for a running sink call to finish, so once this returns the old sink is no longer in
    // use.
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

// The old filter is saved in the initialisers, before the body opens it fully. The sink holds
// `this`, so the object must stay where it is.
LogCapture::LogCapture() : _previousLevel(Log::MinLevel()), _previousEnabled(Log::Enabled()) {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(_mutex);
        _entries.push_back({level, std::string(text)});
    });
    Log::SetMinLevel(LogLevel::Info);
    Log::SetEnabled(true);
}

// The sink goes first: after SetSink returns, no write can still touch _mutex or _entries. Nested
// captures must end in reverse order, or an outer one's sink is put back after its death.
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

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts entries that contain the fragment, not its occurrences: two hits in one message count
// once.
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
