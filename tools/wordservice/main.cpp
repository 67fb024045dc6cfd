// wordservice: the loopback stand-ins of the word-definition and text-to-speech services, for playing the
// window build with a working dictionary and speech on a machine without those services.
//
//   wordservice [--port N] [--wordnet DIR]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/CommandLine.h"
#include "tools/wordservice/WordService.h"

namespace {
// A signal handler may do very little; setting a flag of this type is allowed, and the loop in
// main looks at it.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

const char* kUsage =
    "usage: wordservice [--port N] [--wordnet DIR]\n"
    "\n"
    "  Answers on http://127.0.0.1:N (default 8765) until interrupted:\n"
    "    POST /zel/v1/word          definitions from WordNet\n"
    "    POST /v1/text:synthesize   the word spoken by espeak-ng (a tone when it is not installed)\n"
    "  --wordnet DIR   the WordNet database folder (default /usr/share/wordnet)\n"
    "  -h, --help      this text\n";
}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string wordnet = tools::WordNetReader::DefaultFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // An option given last, without its value, fails this test and ends as an unknown
        // argument.
        if (a == "--port" && i + 1 < argc) {
            // Text that is not a number becomes 0, which the range check below refuses. Start's
            // "any free port" therefore cannot be asked for here.
            port = std::atoi(argv[++i]);
        } else if (a == "--wordnet" && i + 1 < argc) {
            wordnet = argv[++i];
        } else {
            return tools::Refuse("wordservice", "unknown argument " + a, kUsage);
        }
    }
    if (port <= 0 || port > 65535) return tools::Refuse("wordservice", "the port must be 1 to 65535", kUsage);
    tools::WordService service;
    std::string error;
    // WordNet is loaded before the port opens, so the first request already finds its definitions.
    if (!service.OpenWordNet(wordnet, &error)) {
        std::fprintf(stderr, "wordservice: %s (apt-get install wordnet-base)\n", error.c_str());
        return 1;
    }
    if (!service.Start(port)) {
        std::fprintf(stderr, "wordservice: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("wordservice: listening on %s\n", service.Base().c_str());
    // Output to a pipe or file is buffered, and a script waiting for this line would not see it
    // while the loop runs.
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Called here and not from the handler, because it locks a mutex and joins a thread, neither
    // of which a signal handler may do.
    service.Stop();
    return 0;
}
