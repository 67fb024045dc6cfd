/*
 * Points stderr at a file, prints before, during and after the life of a QuietStderr, then reads
 * the file back to see that only the middle part is missing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/base/QuietStderr.h"
#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(QuietStderr, HoldsBackWhatIsPrintedWhileItLivesAndNothingElse) {
    game::test::TempFolder dir{"ws-quiet"};
    const std::string file = dir.path + "/err.txt";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* capture = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(capture);
    ::dup2(::fileno(capture), STDERR_FILENO);
    std::fputs("before\n", stderr);
    {
        QuietStderr quiet;
        std::fputs("ALSA lib probing\n", stderr);
        // A raw write bypasses stdio, so it is held back only if the descriptor itself is
        // redirected. It still reports all 12 bytes as written.
        const ssize_t written = ::write(STDERR_FILENO, "raw probing\n", 12);
        EXPECT_EQ(written, 12);
    }
    std::fputs("after\n", stderr);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(capture);
    EXPECT_EQ(Files::ReadAll(file), "before\nafter\n");
}

}  // namespace
}  // namespace engine
