/*
 * Converts the word service's messages and the stored definition assets between JSON text and
 * records, and forms the path of a word's asset. Both readers parse within a byte limit and a
 * depth of 8, then check types before taking values. They share ReadList, which runs ReadSingle on
 * each record; one bad record ends the whole read with no result and, if the caller passed an
 * error string, a reason in it.
 */
#include "core/dictionary/DictionaryRecords.h"

#include "engine/base/Utf16.h"
#include "engine/io/Json.h"

namespace game {

namespace {

using engine::Json;

// Only ASCII letters and digits pass, so a slash or a dot cannot get into a path, and the cast to
// char in FormPath loses nothing.
bool SafePathUnit(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool ReadSingle(const Json& item, DictionaryWordDataSingle& out, std::string* error) {
    if (!item.is_object()) {
        if (error) *error = "a record is not an object";
        return false;
    }
    auto word = item.find("word");
    if (word == item.end() || !word->is_string()) {
        if (error) *error = "a record has no text \"word\"";
        return false;
    }
    out.word = word->get<std::string>();
    out.defines.clear();
    auto defines = item.find("defines");
    // A word with a missing or null "defines" is accepted and has no definitions.
    if (defines == item.end() || defines->is_null()) return true;
    if (!defines->is_array()) {
        if (error) *error = "\"defines\" of " + out.word + " is not a list";
        return false;
    }
    for (const auto& d : *defines) {
        if (!d.is_string()) {
            if (error) *error = "a definition of " + out.word + " is not text";
            return false;
        }
        out.defines.push_back(d.get<std::string>());
    }
    return true;
}

// A null list counts as empty. On a bad record `out` still holds the records before it, so callers
// must drop it on false, as both readers do.
bool ReadList(const Json& list, std::vector<DictionaryWordDataSingle>& out, std::string* error) {
    if (list.is_null()) return true;
    if (!list.is_array()) {
        if (error) *error = "the record list is not a list";
        return false;
    }
    out.reserve(list.size());
    for (const auto& item : list) {
        DictionaryWordDataSingle single;
        if (!ReadSingle(item, single, error)) return false;
        out.push_back(std::move(single));
    }
    return true;
}

Json SingleJson(const DictionaryWordDataSingle& s) {
    return Json{{"word", s.word}, {"defines", s.defines}};
}

}  // namespace

std::string GameDictionaryDefine::FormPath(const char* pattern, std::string_view word) {
    // Counted in UTF-16 units, not UTF-8 bytes. With LocalBundlePath, "apple" gives
    // "Local/Config/Dictionary/a/p.asset"; "a" gives an empty path. The case of the letters is
    // kept.
    std::u16string units = engine::utf16::FromUtf8(word);
    if (units.size() < 2 || !SafePathUnit(units[0]) || !SafePathUnit(units[1])) return {};
    std::string out(pattern);
    auto put = [&out](const char* key, char16_t c) {
        auto at = out.find(key);
        // The 3 is the length of a key such as "{0}". Only its first occurrence is replaced, and a
        // pattern without the key stays as it is.
        if (at != std::string::npos) out.replace(at, 3, 1, static_cast<char>(c));
    };
    put("{0}", units[0]);
    put("{1}", units[1]);
    return out;
}

std::string DictionaryJson::Write(const PostWordData& data) {
    return engine::JsonUtil::Dump(Json{{"word_list", data.word_list}});
}

std::string DictionaryJson::Write(const SingleDictionaryInfos& infos) {
    // Starts as an array so that an empty set is written as [] and not as null.
    Json list = Json::array();
    for (const auto& s : infos.defines) list.push_back(SingleJson(s));
    return engine::JsonUtil::Dump(Json{{"defines", std::move(list)}});
}

std::optional<JsonResult<DictionaryWordData>> DictionaryJson::ReadReply(std::string_view text, std::string* error) {
    engine::JsonLimits limits;
    limits.maxBytes = GameDictionaryDefine::MaxReplyBytes;
    limits.maxDepth = 8;
    auto json = engine::JsonUtil::ParseBounded(text, limits, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        if (error) *error = "the reply is not an object";
        return std::nullopt;
    }
    JsonResult<DictionaryWordData> result;
    auto status = json->find("status");
    if (status == json->end() || !status->is_object()) {
        if (error) *error = "the reply has no \"status\"";
        return std::nullopt;
    }
    auto code = status->find("code");
    if (code == status->end() || !code->is_number_integer()) {
        if (error) *error = "the status has no whole \"code\"";
        return std::nullopt;
    }
    // Far outside int: refused rather than wrapped into a code that looks like success.
    const auto wide = code->get<long long>();
    // The check needs the wide value: 4294967296 is refused here, while a direct cast to int would
    // make it 0.
    if (wide < INT32_MIN || wide > INT32_MAX) {
        if (error) *error = "the status code is out of range";
        return std::nullopt;
    }
    result.status.code = static_cast<int>(wide);
    // The message is optional: if it is absent or not text it stays empty, and the reply is still
    // accepted.
    if (auto message = status->find("message"); message != status->end() && message->is_string())
        result.status.message = message->get<std::string>();
    auto data = json->find("data");
    // Null counts like absent, so a reply with only a status is complete, with an empty list and a
    // total of 0.
    if (data == json->end() || data->is_null()) return result;
    if (!data->is_object()) {
        if (error) *error = "\"data\" is not an object";
        return std::nullopt;
    }
    if (auto list = data->find("list"); list != data->end() && !ReadList(*list, result.data.list, error))
        return std::nullopt;
    if (auto total = data->find("total"); total != data->end() && total->is_number_integer()) {
        const auto t = total->get<long long>();
        // Unlike the status code, a total out of range does not refuse the reply: -1 or 3000000000
        // becomes 0. The total is not compared with the length of the list.
        result.data.total = t < 0 || t > INT32_MAX ? 0 : static_cast<int>(t);
    }
    return result;
}

std::optional<SingleDictionaryInfos> DictionaryJson::ReadInfos(std::string_view text, std::string* error) {
    engine::JsonLimits limits;
    limits.maxBytes = GameDictionaryDefine::MaxAssetBytes;
    limits.maxDepth = 8;
    auto json = engine::JsonUtil::ParseBounded(text, limits, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        if (error) *error = "the asset is not an object";
        return std::nullopt;
    }
    auto defines = json->find("defines");
    if (defines == json->end()) {
        if (error) *error = "the asset has no \"defines\"";
        return std::nullopt;
    }
    SingleDictionaryInfos infos;
    // A null "defines" passes as an empty set, whereas a missing one was refused above.
    if (!ReadList(*defines, infos.defines, error)) return std::nullopt;
    return infos;
}

}  // namespace game
