#pragma once
// The word dictionary's records: the word service's request and reply, and the stored-definition asset of
// one pair of first letters. Readers take outside text (a reply, a downloaded asset) and refuse what is not
// of the expected shape, with the reason, instead of guessing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DictionaryWordDataSingle {
    std::string word;
    std::vector<std::string> defines;
};

struct DictionaryWordData {
    std::vector<DictionaryWordDataSingle> list;
    int total = 0;
};

struct PostWordData {
    std::vector<std::string> word_list;
};

struct Status {
    std::string message;
    int code = 0;
};

template <class T>
struct JsonResult {
    Status status;
    T data;
};

struct SingleDictionaryInfos {
    std::vector<DictionaryWordDataSingle> defines;
};

class GameDictionaryDefine {
public:
    static constexpr const char* LocalBundlePath = "Local/Config/Dictionary/{0}/{1}.asset";
    static constexpr const char* RemoteFilePath = "Remote/Config/Dictionary/{0}/{1}.asset";
    static constexpr const char* PullIdentifier = "DictionaryBundleIdentifier";
    static constexpr int LocalExistDefineMaxLevel = 100;
    // Outside text is read only up to these sizes.
    static constexpr size_t MaxReplyBytes = 1u << 20;
    static constexpr size_t MaxAssetBytes = 4u << 20;

    // The stored path of `word` from its first two characters (UTF-16 units, as the words stand); empty for a
    // word under two characters, or one whose first two characters could not name a file.
    static std::string FormPath(const char* pattern, std::string_view word);
};

class DictionaryJson {
public:
    // {"word_list":["WORD",...]}
    static std::string Write(const PostWordData& data);
    // The whole reply envelope; none (with the reason) when it is not JSON, too large, lacks "status" or has
    // a member of the wrong type. A "data" that is absent reads as an empty result.
    static std::optional<JsonResult<DictionaryWordData>> ReadReply(std::string_view text, std::string* error);
    static std::optional<SingleDictionaryInfos> ReadInfos(std::string_view text, std::string* error);
    static std::string Write(const SingleDictionaryInfos& infos);
};

}  // namespace game
