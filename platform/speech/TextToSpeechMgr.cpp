/*
 * Fetches spoken words and announces them on the message bus. LoadSpeech answers from CachedSpeech
 * when it can; otherwise it notes the word in LoadingSpeech and posts a request. When that ends,
 * HasError sorts out failures and RequestReceived decodes, caches and announces the clip. The two
 * containers and the generation number are shared static state without a lock, so calls and
 * replies must run on one thread.
 */
#include "platform/speech/TextToSpeechMgr.h"

#include "core/GameSettings.h"
#include "core/Messager.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/net/Http.h"
#include "platform/device/DeviceDefine.h"
#include "platform/speech/AudioConverter.h"
#include "platform/speech/Linear16AudioTool.h"

namespace game {

namespace {
using engine::Json;
using Clip = std::shared_ptr<const engine::AudioClip>;

void SendFail(const std::string& word, const ErrorRequestData& error) {
    Messager::Dispatch<std::string, ErrorRequestData>(MessageCmd::LoadSpeechFail, word, error);
}
}  // namespace

std::string TextToSpeechMgr::RequestJson(const std::string& word) {
    Json body = Json::object();
    body["input"] = Json{{"text", word}};
    body["voice"] = Json{{"languageCode", LanguageCode}, {"name", VoiceName}};
    body["audioConfig"] = Json{{"audioEncoding", "LINEAR16"}, {"pitch", 0.0f}, {"speakingRate", 1.0f}};
    return engine::JsonUtil::Dump(body);
}

std::string TextToSpeechMgr::ServiceUrl() {
    std::string host = GameSettings::GetString("TextToSpeechHost");
    // An unset host gives an empty address, which LoadSpeech reports as a failure. Trailing
    // slashes are dropped below because SynthesizePath begins with one.
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + SynthesizePath;
}

void TextToSpeechMgr::LoadSpeech(const std::string& word) {
    if (auto it = CachedSpeech.find(word); it != CachedSpeech.end()) {
        // The local copy holds the clip even if ClearSpeech empties the cache while listeners are
        // being told.
        Clip clip = it->second;
        Messager::Dispatch<std::string, Clip>(MessageCmd::LoadSpeechSuccess, word, clip);
        return;
    }
    // A repeated call for a word in flight sends nothing of its own; the running request's outcome
    // serves both callers.
    if (LoadingSpeech.contains(word)) return;
    const std::string url = ServiceUrl();
    if (url.empty()) {
        // The word has not entered LoadingSpeech yet, so a later call can try again.
        SendFail(word, ErrorRequestData{{0, "no text-to-speech service is set"}});
        return;
    }
    LoadingSpeech.insert(word);
    engine::HttpOptions options;
    // The key travels in a header only; it is never logged.
    options.headers = {{"Content-Type", "application/json; charset=utf-8"},
                       {"X-Goog-Api-Key", PlatformDefine::GoogleApiKey()}};
    options.maxBodyBytes = MaxReplyBytes;
    // A reply that never comes must not keep the word in flight for the page's whole life.
    options.timeoutMs = RequestTimeoutMs;
    // Captured by value to tell old replies from new. After ClearSpeech and another LoadSpeech of
    // the same word, the word is in LoadingSpeech again, and just the number shows that the first
    // reply is stale.
    const int generation = _generation;
    auto request = engine::Http::Post(url, RequestJson(word), "application/json; charset=utf-8", options);
    request->OnDone = [word, generation](engine::HttpRequest& r) {
        // Cleared meanwhile: the reply leaves no trace.
        if (generation != _generation || !LoadingSpeech.contains(word)) return;
        // Removed before the outcome is sent, so a listener that asks for a failed word again
        // starts a new request instead of being turned away as already loading.
        LoadingSpeech.erase(word);
        ErrorRequestData error;
        // A transfer that broke off has no usable status, whatever was received before.
        const long status = r.Succeeded() || r.Error().starts_with("HTTP/") ? r.Status() : 0;
        if (HasError(status, r.Body(), r.Error(), error)) {
            SendFail(word, error);
            return;
        }
        // The result is not needed: after an unreadable reply the word is neither cached nor
        // loading, and a later call requests it afresh.
        RequestReceived(word, r.Body());
    };
}

bool TextToSpeechMgr::HasError(long status, std::string_view body, const std::string& transportError,
                               ErrorRequestData& error) {
    if (status == 200 || status == 201) return false;
    // Starts from the status and transport text, then lets the body replace either one separately.
    // A 403 whose body has code 7 but no message ends as code 7 with the transport text.
    error = ErrorRequestData{{static_cast<int>(status), transportError}};
    engine::JsonLimits limits;
    limits.maxBytes = 64u << 10;
    limits.maxDepth = 4;
    auto json = engine::JsonUtil::ParseBounded(body, limits);
    if (!json || !json->is_object()) return true;
    auto e = json->find("error");
    if (e == json->end() || !e->is_object()) return true;
    if (auto code = e->find("code"); code != e->end() && code->is_number_integer()) {
        const auto c = code->get<long long>();
        // A code outside the range of int is passed over and the HTTP status stays.
        if (c >= INT32_MIN && c <= INT32_MAX) error.error.code = static_cast<int>(c);
    }
    if (auto message = e->find("message"); message != e->end() && message->is_string())
        error.error.message = message->get<std::string>();
    return true;
}

bool TextToSpeechMgr::RequestReceived(const std::string& word, std::string_view response) {
    try {
        engine::JsonLimits limits;
        limits.maxBytes = MaxReplyBytes;
        limits.maxDepth = 4;
        auto json = engine::JsonUtil::ParseBounded(response, limits);
        if (!json || !json->is_object()) return false;
        auto content = json->find("audioContent");
        if (content == json->end() || !content->is_string()) return false;
        auto clip = AudioConverter::ConvertBase64StringToAudioClip(content->get_ref<const std::string&>());
        if (!clip) return false;
        auto [it, added] = CachedSpeech.try_emplace(word, clip);
        (void)added;  // an entry already there stays
        Clip sent = clip;
        Messager::Dispatch<std::string, Clip>(MessageCmd::LoadSpeechSuccess, word, sent);
        return true;
    } catch (const UnsupportedBitDepth&) {
        // Caught here so that the exception does not leave through the request's OnDone handler.
        return false;
    }
}

void TextToSpeechMgr::ClearSpeech() {
    // Running requests are not cancelled; their handlers find the number changed and return.
    ++_generation;
    LoadingSpeech.clear();
    // A clip still playing is held by its voice and ends with it.
    CachedSpeech.clear();
}

}  // namespace game
