#pragma once
// The word dictionary's data for the run: the bundle index by first letter, every definition met so far,
// the result of the latest lookup and where the lookup of the level in play stands. Nothing of it is saved.
#include <map>
#include <string>
#include <vector>

#include "core/dictionary/DictionaryRecords.h"

namespace game {

class GameDictionaryDataMgr {
public:
    // The index asset, a built-in resource enciphered with the level-data key.
    static constexpr const char* BundleInfoMapPath = "Config/DictionaryBundleInfoMap";

    GameDictionaryDataMgr();

    // Reads the bundle index; a missing or unreadable index is logged and leaves it empty (nothing is
    // downloaded then, and stored definitions still load from the bundles already there).
    void Init();
    void Release() {}
    // The same from the index text as stored (tests, and Init once the asset is read).
    bool LoadBundleInfoMap(const std::string& encipheredText);

    void SetWordData(DictionaryWordData data) { _wordData = std::move(data); }
    const DictionaryWordData& GetWordData() const { return _wordData; }
    DictionaryWordData& WordData() { return _wordData; }
    const std::map<std::string, DictionaryWordDataSingle>& GetCacheDefines() const { return _wordDefineCache; }
    // Records whose word is already cached are left out (the first one met stays).
    void AddCacheDefines(const std::vector<DictionaryWordDataSingle>& defines);
    // The first record of the latest result for exactly `word`; else the one-line no-definition text.
    bool TryFindDefinesFromWord(const std::string& word, std::vector<std::string>& defines) const;

    void UpdateRequestState(bool requesting) { IsRequesting = requesting; }
    void UpdateLoadingLevelName(const std::string& name) { LoadingLevelName = name; }
    void UpdateCurWord(const std::string& word) { CurWord = word; }
    void UpdateCurLevelName(const std::string& name) { CurLevelName = name; }
    void UpdateLastRequestLevelName(const std::string& name) { LastRequestLevelName = name; }
    void SetDebugCanPullBundle(int flag) { CanPullBundle = flag == 1; }

    // First letter (a UTF-16 unit) to the asset path whose bundle holds that letter's stored definitions.
    std::map<char16_t, std::string> BundleFilePath;
    std::string CurLevelName;
    std::string LastRequestLevelName;
    std::string CurWord;
    bool IsRequesting = false;
    std::string LoadingLevelName;
    bool CanPullBundle = true;
    // Bumped by every lookup that starts, so that a service reply fills only the lookup that sent it.
    int LookupSerial = 0;

private:
    std::map<std::string, DictionaryWordDataSingle> _wordDefineCache;
    DictionaryWordData _wordData;
    std::vector<std::string> _emptyTip;
};

}  // namespace game
