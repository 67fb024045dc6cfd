#pragma once
// Spoken words from the text-to-speech service: one request per word at a time, the clips cached until
// ClearSpeech, the outcome told on the bus (LoadSpeechSuccess with the word and the clip, LoadSpeechFail
// with the word and the service's error record). A reply whose audio cannot be read says nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace game {

struct TextToSpeechError {
    int code = 0;
    std::string message;
};
// The reply's error record: {"error": {"code": int, "message": string}}.
struct ErrorRequestData {
    TextToSpeechError error;
};

class TextToSpeechMgr {
public:
    static constexpr const char* SynthesizePath = "/v1/text:synthesize";
    static constexpr const char* LanguageCode = "en-US";
    static constexpr const char* VoiceName = "en-US-Studio-M";
    static constexpr size_t MaxReplyBytes = 8u << 20;
    static constexpr long RequestTimeoutMs = 10000;

    static void LoadSpeech(const std::string& word);
    static void ClearSpeech();

    static bool IsCached(const std::string& word) { return CachedSpeech.contains(word); }
    static bool IsLoading(const std::string& word) { return LoadingSpeech.contains(word); }
    // The request body for a word, as sent.
    static std::string RequestJson(const std::string& word);
    // The service's address: the build setting "TextToSpeechHost" and the synthesize path; empty when unset.
    static std::string ServiceUrl();
    // 200 and 201 are success; anything else reads the body as an error record, or makes one of the status
    // and the transport's error text.
    static bool HasError(long status, std::string_view body, const std::string& transportError,
                         ErrorRequestData& error);
    // Decodes a success reply; false, with nothing sent, when it cannot be read.
    static bool RequestReceived(const std::string& word, std::string_view response);

    static inline std::map<std::string, std::shared_ptr<const engine::AudioClip>> CachedSpeech;
    static inline std::set<std::string> LoadingSpeech;

private:
    // Moves on with every ClearSpeech, so that a reply to a request made before it is dropped.
    static inline int _generation = 0;
};

}  // namespace game
