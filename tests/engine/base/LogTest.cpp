/*
 * Checks who hears a log message, how outside text is escaped and what the default sink writes.
 * The listener test watches two paths at once: the listener itself and a LogCapture, which also
 * sees worker threads and the listener's own lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

using namespace engine;

TEST(LogListener, HearsMessagesOfItsOwnThreadOnlyAndNotItsOwnLines) {
    LogCapture capture;
    std::vector<std::string> heard;
    Log::ListenerId id = Log::AddListener([&](std::string_view message, std::string_view stack, LogLevel level) {
        heard.push_back(std::string(message) + "|" + std::string(stack) + "|" +
                        std::to_string(static_cast<int>(level)));
        // Echoed once for each of the two messages heard, hence the count of 2 below.
        Log::Error("echo");  // a listener's own line reaches the sink but is not heard again
    });
    Log::Error("boom");
    Log::Info("fine");
    std::thread worker([] { Log::Error("from a worker"); });
    worker.join();
    Log::RemoveListener(id);
    Log::Error("after removal");

    EXPECT_EQ(heard, (std::vector<std::string>{"boom||2", "fine||0"}));
    EXPECT_EQ(capture.Count("echo"), 2u);
    EXPECT_TRUE(capture.Contains("from a worker"));
}

namespace {

TEST(Log, EscapeKeepsOutsideTextOnOneBoundedLine) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The bell case is split into two literals because the d of "del" would otherwise be read as
    // part of the hex escape. The string with a NUL is given its length, or it would end at "nul".
    const Case cases[] = {
        {"plain text, {braces} and \"quotes\"", "plain text, {braces} and \"quotes\""},
        {"forged\n[error] [StoreMgr] starting fresh", "forged\\n[error] [StoreMgr] starting fresh"},
        {"cr\rtab\tbell\x07"
         "del\x7F",
         "cr\\rtab\\tbell\\x07del\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"caf\xC3\xA9 \xE6\x84\x9B \xF0\x9F\x90\xB6", "caf\xC3\xA9 \xE6\x84\x9B \xF0\x9F\x90\xB6"},  // UTF-8 stays
        {"bad \xFF\xC3 lone \xED\xA0\x80", "bad \\xff\\xc3 lone \\xed\\xa0\\x80"},                   // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Log::Escape(c.in), c.out) << c.in;

    std::string endless(1 << 20, 'z');
    std::string cut = Log::Escape(endless, 50);
    EXPECT_EQ(cut, std::string(50, 'z') + "... (1048576 bytes)");
}

TEST(Log, TheDefaultSinkWritesEachMessageAsOneLine) {
    // stderr goes to a file for the length of the test.
    char path[] = "/tmp/ws-log-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::fflush(stderr);
    // Keeps the real stderr so that it can be put back after the descriptor is pointed at the
    // file.
    int saved = dup(STDERR_FILENO);
    dup2(fd, STDERR_FILENO);
    Log::Sink previous = Log::SetSink(nullptr);
    bool wasEnabled = Log::Enabled();
    LogLevel wasLevel = Log::MinLevel();
    Log::SetEnabled(true);
    Log::SetMinLevel(LogLevel::Info);
    Log::Error("[Test] reply was: x\n[error] [StoreMgr] starting fresh");
    // Flushing must come before the descriptor is restored, or buffered text would land on the
    // real stderr.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    Log::SetSink(std::move(previous));
    Log::SetEnabled(wasEnabled);
    Log::SetMinLevel(wasLevel);

    std::string written(4096, '\0');
    // Reads from offset 0 explicitly, since fd shares its file position with the duplicate that
    // was written through, which now stands at the end.
    ssize_t n = pread(fd, written.data(), written.size(), 0);
    close(fd);
    unlink(path);
    ASSERT_GT(n, 0);
    written.resize(static_cast<size_t>(n));
    EXPECT_EQ(written, "[error] [Test] reply was: x\\n[error] [StoreMgr] starting fresh\n");
}

}  // namespace
