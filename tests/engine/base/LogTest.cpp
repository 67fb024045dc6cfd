#include <gtest/gtest.h>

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
