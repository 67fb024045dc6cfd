/*
 * Serves the word and speech routes over HTTP from a thread of its own, with replies that a mode
 * can spoil on purpose. The constructor registers the handlers, OpenWordNet loads the definitions,
 * Start binds and listens, and Stop wakes held requests before joining the thread. Handlers can
 * run at the same time as each other and as the owner's calls: modes and counters are therefore
 * atomic, while the reader, the two text logs and the hold flags are guarded by one mutex.
 */
#include "tools/wordservice/WordService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/io/Json.h"
#include "platform/speech/AudioConverter.h"

// POSIX leaves this declaration to the program. It hands our environment, PATH included, to the
// speech program.
extern char** environ;

namespace tools {

namespace {

using engine::Json;

// Words are letters only, short: nothing else ever reaches the speech program.
bool SpeakableWord(const std::string& text) {
    // The limit counts bytes. Letters outside ASCII fail the loop below, as do digits and line
    // breaks.
    if (text.empty() || text.size() > 40) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '\'')) return false;
    return true;
}

// WAV numbers are stored low byte first: 22050 is 0x5622 and goes out as 22 56, or as 22 56 00 00
// through Put32.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Only sets limits and routes; no port is bound before Start. The handlers capture `this`, so the
// destructor must stop the server before the members go.
WordService::WordService() {
    _server.set_read_timeout(2, 0);
    _server.set_write_timeout(2, 0);
    _server.set_keep_alive_max_count(1);
    _server.set_payload_max_length(64u << 10);
    _server.Post("/zel/v1/word", [this](const httplib::Request& req, httplib::Response& res) {
        // Counted before the mode is looked at, so failed, broken and held requests count as well.
        ++_wordRequests;
        const StandInMode mode = _wordMode;
        // After the wait the local copy still says Hold, so none of the branches below applies and
        // the normal answer follows. AnswerWords reads the mode again, so a mode set during the
        // wait can still shape the list.
        if (mode == StandInMode::Hold) Hold();
        if (mode == StandInMode::HttpError) {
            res.status = 500;
            res.set_content("{\"error\":\"stand-in told to fail\"}", "application/json");
            return;
        }
        if (mode == StandInMode::BrokenBody) {
            // JSON cut off in the middle, sent without an error status, so that only the client's
            // parser can notice.
            res.set_content("{\"status\":{\"code\":0,\"message\":\"ok\"},\"data\":{\"list\":[{\"word\":",
                            "application/json");
            return;
        }
        int status = 200;
        std::string body = AnswerWords(req.body, &status);
        res.status = status;
        res.set_content(body, "application/json");
    });
    _server.Post("/v1/text:synthesize", [this](const httplib::Request& req, httplib::Response& res) {
        ++_speechRequests;
        const StandInMode mode = _speechMode;
        if (mode == StandInMode::Hold) Hold();
        auto error = [&res](int code, const std::string& message, const char* status) {
            res.status = code;
            res.set_content(
                engine::JsonUtil::Dump(Json{{"error", {{"code", code}, {"message", message}, {"status", status}}}}),
                "application/json");
        };
        if (mode == StandInMode::HttpError) return error(503, "The service is unavailable.", "UNAVAILABLE");
        // The key need only be present; its value is not compared with anything.
        if (req.get_header_value("X-Goog-Api-Key").empty())
            return error(403, "The request is missing a valid API key.", "PERMISSION_DENIED");
        auto json = engine::JsonUtil::ParseBounded(req.body);
        std::string text;
        // Each level is checked before it is opened. A body of the wrong shape leaves the text
        // empty, which SpeakableWord turns into the 400 below.
        if (json && json->is_object() && json->contains("input") && (*json)["input"].is_object() &&
            (*json)["input"].contains("text") && (*json)["input"]["text"].is_string())
            text = (*json)["input"]["text"].get<std::string>();
        if (!SpeakableWord(text)) return error(400, "Invalid input text.", "INVALID_ARGUMENT");
        {
            // The lock covers the log alone. Speak waits for another process and would otherwise
            // hold up every other request.
            std::lock_guard lock(_mutex);
            _spoken.push_back(text);
        }
        if (mode == StandInMode::BrokenBody) {
            res.set_content("{\"audioContent\":\"not base64!\"}", "application/json");
            return;
        }
        const std::vector<uint8_t> wav = Speak(text);
        res.status = mode == StandInMode::Created201 ? 201 : 200;
        res.set_content(engine::JsonUtil::Dump(Json{{"audioContent", game::AudioConverter::EncodeBase64(wav)}}),
                        "application/json");
    });
}

WordService::~WordService() {
    Stop();
}

// The lock keeps a word request from using the reader while its maps and streams are replaced.
bool WordService::OpenWordNet(const std::string& folder, std::string* error) {
    std::lock_guard lock(_mutex);
    return _reader.Open(folder, error);
}

// Lowers both flags first, so that Hold waits again after an earlier Stop or ReleaseHeld.
bool WordService::Start(int port) {
    {
        std::lock_guard lock(_mutex);
        _stopping = false;
        _released = false;
    }
    if (port == 0) {
        _port = _server.bind_to_any_port("127.0.0.1");
    } else {
        // This call only tells success, whereas the one above returns the port itself; both end up
        // as a positive port or a failure.
        _port = _server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (_port <= 0) return false;
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // Waits up to about two seconds for the listening thread, so true means the server is running.
    // On a timeout the thread is left for Stop to join.
    for (int i = 0; i < 2000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _server.is_running();
}

// Held handlers are woken first, since the join would otherwise wait for them for up to eight
// seconds. Without a running thread nothing is stopped, so a second call, such as the
// destructor's, is harmless.
void WordService::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _cv.notify_all();
    if (_thread.joinable()) {
        _server.stop();
        _thread.join();
    }
}

void WordService::Hold() {
    std::unique_lock lock(_mutex);
    // The wait gives up the mutex while it sleeps, so other requests and ReleaseHeld can go on. It
    // ends after eight seconds at the latest.
    _cv.wait_for(lock, std::chrono::seconds(8), [this] { return _stopping || _released; });
}

void WordService::ReleaseHeld() {
    {
        std::lock_guard lock(_mutex);
        // Stays set until the next Start, which is why later requests pass through Hold at once.
        _released = true;
    }
    _cv.notify_all();
}

std::vector<std::string> WordService::SpokenTexts() const {
    std::lock_guard lock(_mutex);
    return _spoken;
}

std::vector<std::string> WordService::AskedWords() const {
    std::lock_guard lock(_mutex);
    return _asked;
}

std::string WordService::AnswerWords(const std::string& requestBody, int* status) {
    auto json = engine::JsonUtil::ParseBounded(requestBody);
    if (!json || !json->is_object() || !json->contains("word_list") || !(*json)["word_list"].is_array()) {
        if (status) *status = 400;
        return engine::JsonUtil::Dump(Json{{"status", {{"message", "bad request"}, {"code", 2}}}});
    }
    const StandInMode mode = _wordMode;
    Json list = Json::array();
    // Held for the whole list, because each lookup moves the reader's file streams and adds to the
    // log of asked words.
    std::lock_guard lock(_mutex);
    for (const auto& w : (*json)["word_list"]) {
        if (!w.is_string()) continue;
        const std::string word = w.get<std::string>();
        // Logged before the lookup, so words without a definition appear in AskedWords too, though
        // the reply leaves them out.
        _asked.push_back(word);
        std::vector<std::string> defines = _reader.Definitions(word);
        if (defines.empty()) continue;
        std::string shown = word;
        if (mode == StandInMode::LowerCaseWords)
            for (char& c : shown)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        list.push_back(Json{{"word", shown}, {"defines", defines}});
    }
    if (status) *status = 200;
    const int code = mode == StandInMode::CodeOne ? 1 : 0;
    // Taken before the list is moved into the reply. It counts the words that were defined, not
    // those asked for.
    const size_t total = list.size();
    Json reply{{"status", {{"message", code == 0 ? "ok" : "partial failure"}, {"code", code}}}};
    // With code 1 the reply has no "data" at all, although the words were looked up and logged.
    if (code == 0) reply["data"] = Json{{"list", std::move(list)}, {"total", total}};
    return engine::JsonUtil::Dump(reply);
}

std::vector<uint8_t> WordService::ToneWav(int milliseconds) {
    const int rate = 22050;
    // Multiplied before dividing to keep the fraction: 400 ms gives 22050 * 400 / 1000 = 8820
    // frames, or 17640 bytes of samples.
    const int frames = rate * milliseconds / 1000;
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put32(b, static_cast<uint32_t>(36 + frames * 2));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format chunk: 16 bytes long, PCM, one channel, the rate, bytes per second, bytes per
    // frame and bits per sample. The order is fixed by WAV.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, rate);
    Put32(b, rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(frames * 2));
    for (int i = 0; i < frames; ++i) {
        // Half a sine wave over the whole length, rising from 0 to 1 and falling back, so the 440
        // Hz tone does not start or end with a click.
        const double envelope = std::sin(3.14159265 * i / frames);
        const auto v = static_cast<int16_t>(8000 * envelope * std::sin(2 * 3.14159265 * 440 * i / rate));
        Put16(b, static_cast<uint16_t>(v));
    }
    return b;
}

std::vector<uint8_t> WordService::Speak(const std::string& text, bool* spoken) {
    if (spoken) *spoken = false;
    // A writable array, since mkstemp puts the real file name in place of the X's.
    char path[] = "/tmp/ws-speech-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return ToneWav(400);
    // Only the reserved name is needed; the speech program opens the file itself.
    close(fd);
    std::string voice = "en-us";
    std::string out = path;
    // The entries point into `voice`, `out` and `text`, which must live until the spawn. The null
    // pointer ends the list.
    std::vector<char*> argv = {const_cast<char*>("espeak-ng"),
                               const_cast<char*>("-v"),
                               voice.data(),
                               const_cast<char*>("-w"),
                               out.data(),
                               const_cast<char*>(text.c_str()),
                               nullptr};
    pid_t pid = 0;
    std::vector<uint8_t> wav;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) == 0) {
        int state = 0;
        // Waits for the child to finish, so the file is complete before it is read and no zombie
        // process remains.
        waitpid(pid, &state, 0);
        if (WIFEXITED(state) && WEXITSTATUS(state) == 0) {
            std::ifstream in(path, std::ios::binary);
            wav.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    std::remove(path);
    // 44 bytes are a WAV header without samples. This also catches a program that could not be
    // started or that failed, where `wav` is still empty.
    if (wav.size() <= 44) return ToneWav(400);
    if (spoken) *spoken = true;
    return wav;
}

}  // namespace tools
