/*
 * Builds the letter-to-bundle index from an enciphered JSON asset and keeps definitions in two
 * separate places. The cache gathers records across lookups, while TryFindDefinesFromWord searches
 * only the latest result in _wordData, so caching a record does not by itself make its word
 * findable there. Init empties the cache and the request state before it reads the index, but
 * leaves the latest result alone.
 */
#include "core/data/GameDictionaryDataMgr.h"

#include "core/FileUtils.h"
#include "core/GameSettings.h"
#include "core/LocaleMgr.h"
#include "core/bundles/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/io/Json.h"

namespace game {

// Translated once, so the tip keeps the language in force at construction.
GameDictionaryDataMgr::GameDictionaryDataMgr()
    : _emptyTip{LocaleMgr::TranslateFromLocaleKey("Dictionary_Context_WithoutDefine")} {}

void GameDictionaryDataMgr::Init() {
    IsRequesting = false;
    LoadingLevelName.clear();
    _wordDefineCache.clear();
    auto asset = ResMgr::Load<engine::TextAsset>(BundleInfoMapPath);
    if (!asset) {
        engine::Log::Error(
            "[GameDictionaryDataMgr] The dictionary bundle index is missing: no dictionary bundle will "
            "be downloaded");
        return;
    }
    LoadBundleInfoMap(asset->Bytes());
}

bool GameDictionaryDataMgr::LoadBundleInfoMap(const std::string& encipheredText) {
    BundleFilePath.clear();
    const std::string text = FileUtils::Decrypt(encipheredText, GameSettings::GetString("CodeKeyStr"));
    std::string error;
    engine::JsonLimits limits;
    limits.maxBytes = 64u << 10;
    limits.maxDepth = 2;
    auto json = engine::JsonUtil::ParseBounded(text, limits, &error);
    // A filled error text marks failure from here on, which lets valid JSON of the wrong shape
    // share the log and exit of a parse failure.
    if (json && !json->is_object()) error = "not an object";
    if (!json || !error.empty()) {
        engine::Log::Error("[GameDictionaryDataMgr] The dictionary bundle index cannot be read (" + error + ")");
        return false;
    }
    // Entries are gathered aside and moved in only when all have passed: one bad entry rejects the
    // whole index instead of leaving half of it.
    std::map<char16_t, std::string> index;
    for (const auto& [key, value] : json->items()) {
        std::u16string letter = engine::utf16::FromUtf8(key);
        // Length is counted in UTF-16 units, so a character that needs a surrogate pair has size 2
        // and is refused as a key.
        if (letter.size() != 1 || !value.is_string() || value.get<std::string>().empty()) {
            engine::Log::Error("[GameDictionaryDataMgr] The dictionary bundle index has a bad entry: " +
                               engine::Log::Escape(key));
            return false;
        }
        index[letter[0]] = value.get<std::string>();
    }
    BundleFilePath = std::move(index);
    return true;
}

void GameDictionaryDataMgr::AddCacheDefines(const std::vector<DictionaryWordDataSingle>& defines) {
    for (const auto& single : defines) _wordDefineCache.try_emplace(single.word, single);
}

bool GameDictionaryDataMgr::TryFindDefinesFromWord(const std::string& word, std::vector<std::string>& defines) const {
    for (const auto& single : _wordData.list) {
        if (single.word != word) continue;
        // A record with no definition shows the no-definition line, not an empty page.
        if (single.defines.empty()) break;
        defines = single.defines;
        return true;
    }
    defines = _emptyTip;
    return false;
}

}  // namespace game
