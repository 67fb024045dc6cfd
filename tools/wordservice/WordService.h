#pragma once
// Loopback stand-ins of the two outside services the dictionary talks to, on cpp-httplib, bound to
// 127.0.0.1 only and answering from offline data:
//   POST /zel/v1/word            definitions from WordNet, {"status":{...},"data":{"list":[...],"total":n}}
//   POST /v1/text:synthesize     the word spoken by espeak-ng as 16-bit mono PCM WAV, Base64 in audioContent;
//                                without the key header, the service's error record
// Each can be told to misbehave (an HTTP error, code 1, a broken body, a held reply, 201) for tests.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/wordservice/WordNetReader.h"

namespace tools {

enum class StandInMode { Normal, HttpError, CodeOne, BrokenBody, Hold, Created201, LowerCaseWords };

class WordService {
public:
    WordService();
    ~WordService();

    // False (with the reason) when WordNet cannot be read.
    bool OpenWordNet(const std::string& folder, std::string* error);
    // Listens on 127.0.0.1 (port 0: a free one); answers on its own thread.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return _port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void SetWordMode(StandInMode mode) { _wordMode = mode; }
    // Lets every held reply go on (and later ones through at once).
    void ReleaseHeld();
    void SetSpeechMode(StandInMode mode) { _speechMode = mode; }
    int WordRequests() const { return _wordRequests; }
    int SpeechRequests() const { return _speechRequests; }
    std::vector<std::string> SpokenTexts() const;
    std::vector<std::string> AskedWords() const;

    // The reply body for a word request body (thread-safe; also used without a server).
    std::string AnswerWords(const std::string& requestBody, int* status);
    // A WAV of `text` spoken: espeak-ng when it is installed (run directly, no shell), else a short tone.
    static std::vector<uint8_t> Speak(const std::string& text, bool* spoken = nullptr);
    static std::vector<uint8_t> ToneWav(int milliseconds);

private:
    void Hold();

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    WordNetReader _reader;
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    bool _stopping = false;
    bool _released = false;
    std::atomic<StandInMode> _wordMode{StandInMode::Normal};
    std::atomic<StandInMode> _speechMode{StandInMode::Normal};
    std::atomic<int> _wordRequests{0};
    std::atomic<int> _speechRequests{0};
    std::vector<std::string> _spoken;
    std::vector<std::string> _asked;
};

}  // namespace tools
