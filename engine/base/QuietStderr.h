#pragma once
// Holds back what libraries print straight to the process's standard error while it lives: the sound
// and display libraries report every probe they make (a dozen lines on a machine without sound for one
// fact), and the caller says in one line what came of it. Main thread, around short calls only.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved < 0) return;
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

}  // namespace engine
