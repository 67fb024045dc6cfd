// What the dictionary reads from outside: the word service's reply, the speech service's reply and error
// record, and a stored-definition asset. Any bytes are read or refused; what is read holds only text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dictionary/DictionaryRecords.h"
#include "fuzz/QuietLogs.h"
#include "platform/speech/TextToSpeechMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto reply = game::DictionaryJson::ReadReply(text, &error)) {
        if (reply->data.total < 0) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    error.clear();
    if (!game::DictionaryJson::ReadInfos(text, &error) && error.empty()) __builtin_trap();
    game::ErrorRequestData record;
    if (!game::TextToSpeechMgr::HasError(400, text, "transport", record)) __builtin_trap();
    if (game::TextToSpeechMgr::HasError(201, text, "", record)) __builtin_trap();
    // A reply's audio decodes or says nothing; it is never cached under a word when it does not decode.
    if (!game::TextToSpeechMgr::RequestReceived("FUZZ", text) && game::TextToSpeechMgr::IsCached("FUZZ"))
        __builtin_trap();
    game::TextToSpeechMgr::ClearSpeech();
    return 0;
}
