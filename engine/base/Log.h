#pragma once
// The engine's log: every message goes to one sink, which tests can swap for a capture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Messages below this level are dropped before they reach the sink.
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Replaces the sink; returns the previous one. A null sink restores the default (stderr, one line a
    // message: line breaks inside a message are written escaped).
    static Sink SetSink(Sink sink);

    // Text from outside (a server's reply, a file) made fit for a log line: line breaks, other control
    // characters and bytes that are not UTF-8 escaped (\n, \x01), and anything past `maxBytes` cut off
    // with the full length noted.
    static std::string Escape(std::string_view text, size_t maxBytes = 200);

    // Hears every message that passes the filter and is written on the thread that added it (the main
    // thread, in the game), after the sink. The engine keeps no stack traces: `stackTrace` is empty.
    // A message written by a listener itself is not heard again.
    using Listener = std::function<void(std::string_view message, std::string_view stackTrace, LogLevel level)>;
    using ListenerId = unsigned;
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);
};

// Collects every message written while it lives; restores the previous sink when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    Log::Sink _previous;
    LogLevel _previousLevel;
    bool _previousEnabled;
};

}  // namespace engine
