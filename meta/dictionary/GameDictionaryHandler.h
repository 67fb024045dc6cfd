#pragma once
// The word dictionary's rules: when it opens, and where a level's definitions come from: the run's cache,
// stored definitions in downloaded then built-in bundles, and last the word service. A level is looked up
// once; a failed service call leaves it to be looked up again at the next opening.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/dictionary/DictionaryRecords.h"

namespace game {

class GameDictionaryDataMgr;

class GameDictionaryHandler {
public:
    using Callback = std::function<void()>;
    // The word service's request time-out.
    static constexpr long PostTimeoutMs = 5000;
    static constexpr const char* ServicePath = "/zel/v1/word";

    // English only. An empty word opens at the last found word of the mode in play.
    static void OpenDictionary(std::string word, bool isFinish);
    static void SetCurLevel(const std::string& levelName);
    // `callback` runs once the result is in the manager's word data, at once or when the service answers.
    static void LoadWordDefine(const std::vector<std::string>& words, Callback callback);

    // The steps of a lookup.
    static void JudgeCache(std::vector<std::string>& words, DictionaryWordData& result);
    static bool IsLocalExist();
    static void LoadAssetBundle(DictionaryWordData& result, const std::map<char16_t, std::set<std::string>>& groups,
                                std::vector<std::string>& words);
    static void PostWordData(const std::vector<std::string>& words, Callback callback);
    static std::string ObjectToBytes(const ::game::PostWordData& data);
    // The service's address: the build setting "DictionaryHost" and the service path; empty when unset.
    static std::string ServiceUrl();

    static void RequestDictionaryBundle();

private:
    static GameDictionaryDataMgr* Data();
    // Reads a service reply into the lookup `serial` sent for `levelName`; a reply for an earlier lookup is
    // cached only.
    static void OnReply(int serial, const std::string& levelName, bool transportOk, long status,
                        const std::string& body, const std::string& transportError, const Callback& callback);
};

// The dictionary's face in the services context, for the play modes and pages below the meta layer.
class GameDictionaryService final : public DictionaryLevel {
public:
    void SetDictionaryLevel(const std::string& levelName) override { GameDictionaryHandler::SetCurLevel(levelName); }
    void OpenDictionary(const std::string& word, bool isFinish) override {
        GameDictionaryHandler::OpenDictionary(word, isFinish);
    }
};

}  // namespace game
